#pragma once
// The scenes the menus and the play layer switch to: the menu scene showing the
// level map, and a new game scene. The shell makes both and installs its maker
// when it starts (installShellScenes); the menus and the play layer ask the
// installed maker, so they include nothing of the shell.
//
// Ownership: the maker is not owned here; the shell's lives as long as the process.

namespace engine {
class Scene;
}

class SceneMaker {
public:
    virtual ~SceneMaker() = default;
    /// The menu scene with the level map (autoreleased).
    virtual engine::Scene* levelMapScene() = 0;
    /// A new game scene playing the player record's current level (autoreleased).
    virtual engine::Scene* gameScene() = 0;

    /// The installed maker, or null before the shell installed one.
    static SceneMaker* installed();
    static void install(SceneMaker* maker);
};
