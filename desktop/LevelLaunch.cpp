/*
 * Applies the seed and opens a level or the level editor straight from the host options. Seeding
 * comes before the application is launched, opening after it, since the level's scene replaces the
 * one then running. A level is opened only once its file is found and has no reported problem.
 */
#include "LevelLaunch.h"

#include "board/NumberedName.h"
#include "data/DataPaths.h"
#include "data/LevelCSVData.h"
#include "editor/EditorPlay.h"
#include "progress/UserData.h"
#include "shell/BubPrepareScene.h"
#include "shell/OnlyScene.h"

#include "core/Director.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

#include <cstdlib>

namespace desktop {

void applySeed(const HostOptions& options) {
    // The flag decides, not the number, because 0 is a seed like the others.
    if (options.seeded) {
        srand48(options.seed);
    }
}

bool openLevelDirectly(const HostOptions& options) {
    if (options.level <= 0) {
        return true;
    }
    const std::string levelFile = FormatNumberedName(content::kLevelFileFormat, {options.level});
    if (!engine::FileUtils::getInstance()->isFileExist(levelFile)) {
        engine::log("bubble: --level %d: there is no level file %s", options.level,
                    levelFile.c_str());
        return false;
    }
    const std::string& problem = LevelCSVData::getInstance()->levelProblem(options.level);
    if (!problem.empty()) {
        engine::log("bubble: --level %d: %s", options.level, problem.c_str());
        return false;
    }
    // Types and current level are set before scene() runs, so the scene is built with both in
    // place.
    OnlyScene::loadTypesAndAnimations();
    UserData::sharedUserData()->currentLevel = options.level;
    engine::Director::getInstance()->replaceScene(BubPrepareScene::scene());
    return true;
}

bool openEditorDirectly(const HostOptions& options) {
    const int number = options.level > 0 ? options.level : 1;
    const std::string path =
        options.levelFile.empty()
            ? engine::FileUtils::getInstance()->fullPathForFilename(editor::levelAssetPath(number))
            : options.levelFile;
    editor::openEditor(number, path);
    return true;
}

} // namespace desktop
