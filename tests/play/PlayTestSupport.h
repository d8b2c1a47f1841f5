#pragma once
// Shared set-up of the play tests: the fixture assets (three small levels: a
// collect goal, a tile goal and a gem goal with a tutorial; a small display
// layout; empty dialog layouts; a sound table naming every cue), a new empty
// data folder, a controlled clock, the recording audio engine, native answers
// for every platform call, a headless 720 x 1280 director, and a game scene
// of a chosen level on stage. Every single instance is deleted after each test.

#include "BubMapLayer.h"
#include "BubPrepareLayer.h"
#include "BubPrepareScene.h"
#include "Bubbles.h"

#include "DownBubbleCSV.h"
#include "GlobalData.h"
#include "HearControl.h"
#include "LevelCSVData.h"
#include "NewBCSVData.h"
#include "OpJni.h"
#include "UiConfig.h"
#include "UpBubbleCSV.h"
#include "UserData.h"

#include "Engine.h"
#include "backend/NullBackend.h"
#include "core/Clock.h"
#include "platform/JniAccess.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace playtest {

/// The play layer of the running game scene, or null.
inline BubPrepareLayer* runningGameLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* root = scene ? scene->getChildByTag(kGameSceneRootTag) : nullptr;
    return root ? dynamic_cast<BubPrepareLayer*>(root->getChildByTag(kGameLayerTag)) : nullptr;
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        std::string pattern = ::testing::TempDir() + "play-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        engine::FileUtils::getInstance()->setWritablePath(dataFolder);
        engine::FileUtils::getInstance()->setAssetRoot(std::string(BUBBLE_TEST_DATA_DIR) +
                                                       "/assets");
        engine::setClockSource([this] { return now; });
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        answerPlatformCalls();
        backend = std::make_unique<engine::NullBackend>(720.0f, 1280.0f);
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedWidth);
        loadContent();
    }

    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        deleteGameInstances();
        engine::JniAccess::removeAllNativeAnswers();
        OpJni::_isVideoReady = false;
        OpJni::_coinsReward = 0;
        engine::NotificationCenter::destroyInstance();
        engine::SettingsStore::destroyInstance();
        engine::AudioEngine::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::setClockSource({});
        engine::FileUtils::getInstance()->setAssetRoot("");
        engine::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(dataFolder);
        engine::setLogQuiet(false);
    }

    static void loadContent() {
        NewBCSVData::SharedBubbleDate()->initData();
        UpBubbleCSV::SharedUpDate()->initData();
        DownBubbleCSV::SharedDownDate()->initData();
        GlobalData::sharedGlobalData();
        HearControl::sharedSoundControl();
    }

    static void deleteGameInstances() {
        GlobalData::destroyInstance();
        HearControl::destroyInstance();
        UserData::destroyInstance();
        UiConfig::destroyInstance();
        LevelCSVData::destroyInstance();
        NewBCSVData::destroyInstance();
        UpBubbleCSV::destroyInstance();
        DownBubbleCSV::destroyInstance();
    }

    /// Ends the run as a restart of the program does: only the settings store's file stays.
    void restart() {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        deleteGameInstances();
        engine::SettingsStore::destroyInstance();
        backend = std::make_unique<engine::NullBackend>(720.0f, 1280.0f);
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedWidth);
        loadContent();
    }

    void answerPlatformCalls() {
        const char* voidMethods[] = {
            "showLaunchAd",      "callViewInMarket",        "callShare",
            "hideBanner",        "callVideoPlay",           "concealNativeAd",
            "callOferrwallPlay", "callOnRewardAwaken",      "callStartRewardAwaken",
            "getGiftAd",         "InterstitialForNecessary"};
        for (const char* name : voidMethods) {
            answer({OpJni::kMainClass, name, "()V"}, [] { return engine::JniValue(); });
        }
        answer({OpJni::kMainClass, "callIsVideoReady", "()Z"},
               [this] { return engine::JniValue(videoReady); });
        for (const char* name : {"callOnBackPressed", "usableNativeAds", "hasOffer"}) {
            answer({OpJni::kMainClass, name, "()Z"}, [] { return engine::JniValue(false); });
        }
        answer({OpJni::kEventClass, "onEvent", OpJni::kEventSignature},
               [] { return engine::JniValue(0); });
    }

    template <typename Result> void answer(const engine::JniMethod& method, Result result) {
        engine::JniAccess::registerNativeAnswer(
            method, [this, name = method.methodName, result](const auto& arguments) {
                calls.push_back({name, arguments});
                return result();
            });
    }

    /// The labels of the analytics events reported through the platform side.
    std::vector<std::string> platformEvents() const {
        std::vector<std::string> events;
        for (const auto& call : calls) {
            if (call.first == "onEvent" && !call.second.empty()) {
                events.push_back(call.second.front().stringValue());
            }
        }
        return events;
    }

    /// Opens level n in a new game scene and runs frames until its board is ready.
    void startLevel(int n) {
        UserData::sharedUserData()->currentLevel = n;
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(BubPrepareScene::scene());
        } else {
            director->runWithScene(BubPrepareScene::scene());
        }
        runFrames(1);
        ASSERT_NE(layer(), nullptr);
        for (int i = 0; i < 60 * 30 && !board()->getIsBoardReady(); ++i) {
            runFrames(1);
        }
        ASSERT_TRUE(board()->getIsBoardReady());
        runFrames(2);
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 16;
            backend->runFrames(1);
        }
    }

    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static BubPrepareLayer* layer() { return runningGameLayer(); }

    static BubMapLayer* board() { return layer()->getBoard(); }

    /// The field bubble of a cell (the test fails when there is none).
    static Bubbles* cell(int row, int col) {
        Bubbles* bubble = board()->getBubble(row, col);
        EXPECT_NE(bubble, nullptr) << row << "," << col;
        return bubble;
    }

    /// The sound files started since the last call, in order.
    std::vector<std::string> takeEffects() {
        std::vector<std::string> effects = audio->playedEffects();
        audio->takeRequests();
        return effects;
    }

    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }

    std::string dataFolder;
    int64_t now = 1000000;
    bool videoReady = false;
    engine::RecordingAudioEngine* audio = nullptr; ///< owned by AudioEngine
    std::unique_ptr<engine::NullBackend> backend;
    std::vector<std::pair<std::string, std::vector<engine::JniArgument>>> calls;
};

} // namespace playtest
