/*
 * Supplies the level-map and game scenes behind the SceneMaker interface.
 */
#include "shell/ShellScenes.h"

#include "menus/SceneMaker.h"
#include "shell/BubPrepareScene.h"
#include "shell/OnlyScene.h"

namespace {

class ShellScenes : public SceneMaker {
public:
    engine::Scene* levelMapScene() override { return OnlyScene::scene(OnlyScene::kShowLevelMap); }
    engine::Scene* gameScene() override { return BubPrepareScene::scene(); }
};

} // namespace

void installShellScenes() {
    // Static, so the address handed to install outlives this call.
    static ShellScenes scenes;
    SceneMaker::install(&scenes);
}
