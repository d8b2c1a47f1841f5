#pragma once
// Shared set-up of the progress tests: a new empty data folder (settings store
// and analytics file), the fixture assets (150 map points, 120 level files, a
// sound table), a controlled clock, the recording audio engine, a recorder of
// every platform call answered natively, and every single instance of the game
// deleted after each test.

#include "GlobalData.h"
#include "GuankaCSVData.h"
#include "HearControl.h"
#include "MobClickCpp.h"
#include "OpJni.h"
#include "UiConfig.h"
#include "UserData.h"

#include "core/AutoreleasePool.h"
#include "core/Clock.h"
#include "core/Director.h"
#include "core/Log.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/JniAccess.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace progresstest {

inline std::string fixtureAssets() {
    return std::string(BUBBLE_TEST_DATA_DIR) + "/assets";
}

/// One platform call that reached a native answer.
struct PlatformCall {
    std::string method;
    std::vector<engine::JniArgument> arguments;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        std::string pattern = ::testing::TempDir() + "progress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        engine::FileUtils::getInstance()->setWritablePath(dataFolder);
        engine::FileUtils::getInstance()->setAssetRoot(fixtureAssets());
        engine::setClockSource([this] { return now; });
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        answerPlatformCalls();
    }

    void TearDown() override {
        deleteGameInstances();
        OpJni::setCoinsRewardPopupFactory({});
        OpJni::_isVideoReady = false;
        OpJni::_coinsReward = 0;
        engine::JniAccess::removeAllNativeAnswers();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        engine::NotificationCenter::destroyInstance();
        engine::SettingsStore::destroyInstance();
        engine::AudioEngine::destroyInstance();
        umeng::MobClickCpp::end();
        engine::setClockSource({});
        engine::FileUtils::getInstance()->setAssetRoot("");
        engine::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(dataFolder);
        engine::setLogQuiet(false);
    }

    /// What ends with the process: the next run starts from the stored record only.
    static void deleteGameInstances() {
        GlobalData::destroyInstance();
        HearControl::destroyInstance();
        UserData::destroyInstance();
        GuankaCSVData::destroyInstance();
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

    /// Registers a recording answer for every platform method the game calls.
    void answerPlatformCalls() {
        const char* voidMethods[] = {
            "showLaunchAd",      "callViewInMarket",        "callShare",
            "hideBanner",        "callVideoPlay",           "concealNativeAd",
            "callOferrwallPlay", "callOnRewardAwaken",      "callStartRewardAwaken",
            "getGiftAd",         "InterstitialForNecessary"};
        for (const char* name : voidMethods) {
            answer({OpJni::kMainClass, name, "()V"}, engine::JniValue());
        }
        const char* boolMethods[] = {"callOnBackPressed", "callIsVideoReady", "usableNativeAds",
                                     "hasOffer"};
        for (const char* name : boolMethods) {
            answer({OpJni::kMainClass, name, "()Z"}, engine::JniValue(true));
        }
        answer({OpJni::kEventClass, "onEvent", OpJni::kEventSignature}, engine::JniValue(0));
    }

    void answer(const engine::JniMethod& method, engine::JniValue result) {
        engine::JniAccess::registerNativeAnswer(
            method, [this, name = method.methodName, result](const auto& arguments) {
                calls.push_back({name, arguments});
                return result;
            });
    }

    /// The calls of one method, in order.
    std::vector<PlatformCall> callsOf(const std::string& method) const {
        std::vector<PlatformCall> found;
        for (const PlatformCall& call : calls) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<std::string> calledMethods() const {
        std::vector<std::string> names;
        for (const PlatformCall& call : calls) {
            names.push_back(call.method);
        }
        return names;
    }

    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }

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

    std::string dataFolder;
    int64_t now = 1000000;
    engine::RecordingAudioEngine* audio = nullptr; ///< owned by AudioEngine
    std::vector<PlatformCall> calls;
};

} // namespace progresstest
