// What the player record's first-run set-up costs (GlobalData on a fresh data
// folder, three values written for each map point) for maps of 150 and 5000
// points, with the settings store's flushes (each a full checkpoint with
// fsync) counted: the count stays the same whatever the map's size.

#include "data/GuankaCSVData.h"
#include "data/HearControl.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/UserData.h"

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// An asset folder with a point table of that many map points and a plain UI configuration.
fs::path writeAssets(const fs::path& root, int points) {
    fs::create_directories(root / "Doc_CSV");
    fs::create_directories(root / "UI");
    std::ofstream table(root / "Doc_CSV/Point.csv");
    table << "level,x,y,mark,page\n";
    for (int level = 1; level <= points; ++level) {
        table << level << ",100,100,0," << 1 + (level - 1) * 10 / points << "\n";
    }
    std::ofstream(root / "UI/ui_cfg.json") << R"({"debug": false, "initgold": 300})";
    return root;
}

void endRun() {
    GlobalData::destroyInstance();
    UserData::destroyInstance();
    HearControl::destroyInstance();
    GuankaCSVData::destroyInstance();
    UiConfig::destroyInstance();
    engine::SettingsStore::destroyInstance();
}

void FirstRunSetUp(benchmark::State& state) {
    engine::setLogQuiet(true);
    const int points = static_cast<int>(state.range(0));
    const fs::path work =
        fs::temp_directory_path() / ("bubble-first-run-" + std::to_string(points));
    fs::remove_all(work);
    engine::FileUtils::getInstance()->setAssetRoot(writeAssets(work / "assets", points).string());
    unsigned long flushes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work / "data");
        fs::create_directories(work / "data");
        engine::FileUtils::getInstance()->setWritablePath((work / "data").string());
        state.ResumeTiming();
        GlobalData::sharedGlobalData();
        flushes = engine::SettingsStore::getInstance()->getFlushCount();
        state.PauseTiming();
        endRun();
        state.ResumeTiming();
    }
    state.counters["flushes"] = static_cast<double>(flushes);
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setAssetRoot("");
    fs::remove_all(work);
    engine::setLogQuiet(false);
}
BENCHMARK(FirstRunSetUp)->Arg(150)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
