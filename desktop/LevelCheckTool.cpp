/*
 * Checks the level files named in the options and prints what is wrong with them. It loads the
 * type tables, derives the keys from them, runs each file through the reader and the rules, then
 * destroys the shared instances. The worst outcome met becomes the result.
 */
#include "LevelCheckTool.h"

#include "data/DownBubbleCSV.h"
#include "data/HCSVFile.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "editor/EditedLevel.h"
#include "editor/LevelChecks.h"

#include "platform/FileUtils.h"

#include <cstdio>
#include <vector>

namespace desktop {

int runLevelChecks(const HostOptions& options) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.assetRoot.empty()) {
        files->setAssetRoot(options.assetRoot);
    }
    NewBCSVData::SharedBubbleDate()->initData();
    DownBubbleCSV::SharedDownDate()->initData();
    UpBubbleCSV::SharedUpDate()->initData();
    // The tables must be loaded by now, as the keys are built from them.
    const editor::TypeKeys keys = editor::TypeKeys::fromGameTables();
    int result = 0;
    if (keys.bubbleCategories.empty()) {
        std::printf("%s: no bubble table in the asset folder\n", files->getAssetRoot().c_str());
        // The run still goes on to the files, and the result stays 2 whatever they hold.
        result = 2;
    }
    for (const std::string& path : options.checkLevelFiles) {
        std::vector<uint8_t> bytes;
        editor::EditedLevel level;
        if (!engine::FileUtils::readWholeFile(path, bytes) ||
            !editor::readLevelText(std::string(bytes.begin(), bytes.end()), path, level)) {
            std::printf("%s: not a level file (missing, unreadable or not a JSON object)\n",
                        path.c_str());
            result = 2;
            continue;
        }
        for (const editor::LevelProblem& problem : editor::checkLevel(level, keys)) {
            std::printf("%s: %s\n", path.c_str(), problem.text.c_str());
            // Raises 0 to 1 but leaves a 2 alone, so an unreadable file before or after this one
            // decides the result.
            result = result == 0 ? 1 : result;
        }
    }
    std::fflush(stdout);
    LevelCSVData::destroyInstance();
    UpBubbleCSV::destroyInstance();
    DownBubbleCSV::destroyInstance();
    NewBCSVData::destroyInstance();
    HCSVFile::destroyInstance();
    engine::FileUtils::destroyInstance();
    return result;
}

} // namespace desktop
