#pragma once
// Shared set-up of the play tests: the simulated device with the fixture assets
// (three small levels: a collect goal, a tile goal and a gem goal with a
// tutorial; a small display layout; empty dialog layouts; a sound table naming
// every cue) and every platform question answered no but for a ready video
// (`videoReady`), a headless 720 x 1280 director, and a game scene of a chosen
// level on stage. Every single instance is deleted after each test.

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "play/BubPrepareLayer.h"
#include "shell/BubPrepareScene.h"

#include "SimulatedDeviceTest.h"

#include "data/DownBubbleCSV.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UiConfig.h"
#include "data/UpBubbleCSV.h"
#include "progress/GlobalData.h"
#include "progress/UserData.h"

#include "Engine.h"
#include "backend/NullBackend.h"

namespace playtest {

/// The play layer of the running game scene, or null.
inline BubPrepareLayer* runningGameLayer() {
    BubPrepareScene* root = BubPrepareScene::running();
    return root ? root->getGameLayer() : nullptr;
}

class PlayTest : public testing_support::SimulatedDeviceTest {
protected:
    PlayTest() : SimulatedDeviceTest("play", false) {}

    void SetUp() override {
        SimulatedDeviceTest::SetUp();
        answerWith({OpJni::kMainClass, "callIsVideoReady", "()Z"},
                   [this] { return engine::JniValue(videoReady); });
        backend = std::make_unique<engine::NullBackend>(720.0f, 1280.0f);
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedWidth);
        loadContent();
    }

    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        deleteGameInstances();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        SimulatedDeviceTest::TearDown();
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

    /// The labels of the analytics events reported through the platform side.
    std::vector<std::string> platformEvents() const {
        std::vector<std::string> events;
        for (const testing_support::PlatformCall& call : callsOf("onEvent")) {
            if (!call.arguments.empty()) {
                events.push_back(call.arguments.front().stringValue());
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

    /// What the platform side answers when asked whether a video is ready.
    bool videoReady = false;
    std::unique_ptr<engine::NullBackend> backend;
};

} // namespace playtest
