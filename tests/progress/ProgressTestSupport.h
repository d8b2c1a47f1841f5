#pragma once
// Shared set-up of the progress tests: the simulated device (a new empty data
// folder for the settings store and the analytics file, the fixture assets of
// 150 map points, 120 level files and a sound table, a controlled clock, the
// recording audio engine, every platform call answered natively, yes to every
// question, and recorded), and every single instance of the game deleted after
// each test.

#include "SimulatedDeviceTest.h"

#include "data/GuankaCSVData.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/UserData.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>

namespace progresstest {

using testing_support::PlatformCall;

class ProgressTest : public testing_support::SimulatedDeviceTest {
protected:
    ProgressTest() : SimulatedDeviceTest("progress", true) {}

    void TearDown() override {
        deleteGameInstances();
        OpJni::setCoinsRewardPopupFactory({});
        SimulatedDeviceTest::TearDown();
    }

    /// What ends with the process: the next run starts from the stored record only.
    static void deleteGameInstances() {
        GlobalData::destroyInstance();
        HearControl::destroyInstance();
        UserData::destroyInstance();
        GuankaCSVData::destroyInstance();
        LevelCSVData::destroyInstance(); // it keeps which levels of the assets can be played
        UiConfig::destroyInstance();
    }

    /// Ends this run and opens the settings store again from its file.
    void restart() {
        deleteGameInstances();
        engine::SettingsStore::destroyInstance();
        audio->takeRequests();
        calls.clear();
    }

    /// Points the assets at a scratch copy of the fixtures with a changed
    /// UI configuration and, when given, another level point table.
    void useChangedAssets(const std::string& uiConfig, const std::string& pointTable = "") {
        const std::filesystem::path root = std::filesystem::path(dataFolder) / "assets";
        std::filesystem::create_directories(root);
        std::filesystem::copy(fixtureAssets(), root, std::filesystem::copy_options::recursive);
        std::ofstream(root / "UI/ui_cfg.json", std::ios::trunc) << uiConfig;
        if (!pointTable.empty()) {
            std::ofstream(root / "Doc_CSV/Point.csv", std::ios::trunc) << pointTable;
        }
        engine::FileUtils::getInstance()->setAssetRoot(root.string());
    }

    /// Every stored value as "type=text" by key.
    static std::map<std::string, std::string> storedValues() {
        std::map<std::string, std::string> values;
        for (const auto& entry : store()->entries()) {
            values[entry.key] = entry.typeName + "=" + entry.text;
        }
        return values;
    }

    /// The notification names posted since the last call.
    static std::vector<std::string> postedNotifications() {
        return engine::NotificationCenter::getInstance()->takePostedNames();
    }

    std::vector<std::string> playedEffects() const { return audio->playedEffects(); }
};

} // namespace progresstest
