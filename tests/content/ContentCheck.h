#pragma once
// The content check: every name the game's code asks for exists in an asset
// folder, loads through the game's own readers without a log line, and agrees
// with the rest (tables with levels, levels with the point table, pictures with
// their size rules, shapes with their pictures). run() answers one line per
// problem, each naming the asset and what is wrong; none means the content is
// whole.
//
// It uses the game's singletons (type tables, level holder, UI configuration,
// sound control, shape cache, armature and layout registries, texture cache):
// the caller gives it a running engine (a director with a backend) and it
// empties every one of them before and after, so checks of two folders do not
// see each other. Owned by the caller; holds no engine objects between calls.

#include <string>
#include <vector>

namespace contentcheck {

class ContentCheck {
public:
    explicit ContentCheck(std::string assetRoot);

    /// Runs every check; the problems found, in the order found.
    std::vector<std::string> run();

private:
    void checkTypeTables();
    void checkArmatures();
    void checkUiConfig();
    void checkLevels();
    void checkPointTable();
    void checkSounds();
    void checkShapes();
    void checkLayouts();
    void checkFixedPictures();
    /// Every atlas region inside its page, named once, showing its picture's file.
    void checkAtlases();

    void problem(const std::string& text);

    std::string m_root;
    std::vector<std::string> m_problems;
};

/// Empties every registry and holder the check fills.
void resetGameContent();

} // namespace contentcheck
