// Fuzz entry of the type tables through the loading step: the first byte picks
// the table the rest replaces in a scratch asset folder, then the menu's
// loading step reads all three and registers their animation files.
#include "FuzzInput.h"
#include "data/DataPaths.h"
#include "data/DownBubbleCSV.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "shell/OnlyScene.h"

#include "anim/ArmatureDataManager.h"
#include "platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path& scratchAssets() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("bubble-fuzz-types-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "Doc_CSV");
        engine::FileUtils::getInstance()->setAssetRoot(path.string());
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::inputText(data, 0); // silences the log
    const char* const tables[] = {content::kBubbleTablePath, content::kUpTablePath,
                                  content::kDownTablePath};
    const std::filesystem::path& assets = scratchAssets();
    for (const char* table : tables) {
        std::filesystem::remove(assets / table);
    }
    if (size > 0) {
        std::ofstream(assets / tables[data[0] % 3], std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    OnlyScene::loadTypesAndAnimations();
    NewBCSVData::destroyInstance();
    UpBubbleCSV::destroyInstance();
    DownBubbleCSV::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
    return 0;
}
