#pragma once
// Shared set-up of the dialog tests: the engine headless on a 720 x 1280
// screen with the small fixture layouts, a new settings store, the recording
// audio engine, the platform side answered natively (video, offers and native
// ads switchable per test, every call recorded), and a game scene shaped as
// the dialogs find it: running scene -> layer 41 -> a stand-in game layer 39
// that records what the dialogs ask of it.

#include "EngineTestSupport.h"

#include "MobClickCpp.h"
#include "data/GuankaCSVData.h"
#include "data/HearControl.h"
#include "data/UiConfig.h"
#include "menus/CoinsShowTarget.h"
#include "menus/GameDialogHost.h"
#include "menus/UiDelegate.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "core/Clock.h"
#include "platform/AudioEngine.h"
#include "platform/JniAccess.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"
#include "ui/WidgetLookup.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dialogtest {

/// The in-game layer as the dialogs see it: it notes every call.
class FakeGameLayer : public engine::Layer, public GameDialogHost, public CoinsShowTarget {
public:
    static FakeGameLayer* create() {
        auto* created = new FakeGameLayer();
        return engine::autoreleaseCreated(created, created->init());
    }
    void add3Bubble(bool free) override {
        calls.push_back(free ? "add3Bubble(free)" : "add3Bubble(paid)");
    }
    void GameResurrection(engine::Ref*) override { calls.push_back("GameResurrection"); }
    void toWinlayer() override { calls.push_back("toWinlayer"); }
    void refreshGold() override { calls.push_back("refreshGold"); }
    void clearPauseLayer() override { calls.push_back("clearPauseLayer"); }
    engine::Node* dialogParent() override { return this; }
    // As the in-game layer: a coins reward refreshes its coins display.
    void flushShow(engine::Ref*) override { refreshGold(); }
    bool isShowingCoins() const override { return isRunning(); }
    std::vector<std::string> calls;
};

/// The level map as the coins reward sees it.
class FakeLevelMap : public engine::Layer, public CoinsShowTarget {
public:
    static FakeLevelMap* create() {
        auto* created = new FakeLevelMap();
        return engine::autoreleaseCreated(created, created->init());
    }
    void flushShow(engine::Ref*) override { ++flushes; }
    bool isShowingCoins() const override { return isRunning(); }
    int flushes = 0;
};

/// A host of menu layers that notes the tags reported to it.
class RecordingHost : public UiDelegate {
public:
    void removeThisNode(int tag, engine::Node* layer) override {
        tags.push_back(tag);
        if (layer) {
            layer->removeFromParent();
        }
    }
    void addVideoLoadFailLayer() override {}
    std::vector<int> tags;
};

/// A touch handler under everything, to see what the dialogs let through.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create() {
        auto* created = new TouchCounter();
        return engine::autoreleaseCreated(created, created->init());
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;

protected:
    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        setTouchPriority(100);
        setTouchEnabled(true);
        return true;
    }
};

class DialogTest : public testing_support::FixtureAssetsTest {
protected:
    void SetUp() override {
        FixtureAssetsTest::SetUp();
        std::string pattern = ::testing::TempDir() + "dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        engine::FileUtils::getInstance()->setWritablePath(dataFolder);
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        answerPlatformCalls();
        // The sound control's timing follows the frames, as in a headless run.
        engine::setClockSource([] {
            const bool running = engine::Director::hasInstance();
            return int64_t{1000000} +
                   (running
                        ? static_cast<int64_t>(engine::Director::getInstance()->getTotalFrames()) *
                              1000 / 60
                        : 0);
        });
        GlobalData::sharedGlobalData();
        HearControl::sharedSoundControl();
        sceneLayer = engine::Layer::create();
        scene->addChild(sceneLayer, 0, 41);
        game = FakeGameLayer::create();
        sceneLayer->addChild(game, 0, 39);
        below = TouchCounter::create();
        scene->addChild(below, -1);
        audio->takeRequests();
        calls.clear();
    }

    void TearDown() override {
        scene->removeAllChildren();
        engine::AutoreleasePool::getInstance()->drain();
        GlobalData::destroyInstance();
        HearControl::destroyInstance();
        UserData::destroyInstance();
        GuankaCSVData::destroyInstance();
        UiConfig::destroyInstance();
        OpJni::setCoinsRewardPopupFactory({});
        OpJni::_isVideoReady = false;
        OpJni::_coinsReward = 0;
        engine::JniAccess::removeAllNativeAnswers();
        FixtureAssetsTest::TearDown();
        engine::SettingsStore::destroyInstance();
        engine::AudioEngine::destroyInstance();
        umeng::MobClickCpp::end();
        engine::setClockSource({});
        engine::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(dataFolder);
    }

    void answerPlatformCalls() {
        const char* voidMethods[] = {
            "callViewInMarket",  "hideBanner", "callVideoPlay",           "concealNativeAd",
            "callOferrwallPlay", "getGiftAd",  "InterstitialForNecessary"};
        for (const char* name : voidMethods) {
            engine::JniAccess::registerNativeAnswer({OpJni::kMainClass, name, "()V"},
                                                    [this, name](const auto&) {
                                                        calls.push_back(name);
                                                        return engine::JniValue();
                                                    });
        }
        const char* boolMethods[] = {"callIsVideoReady", "usableNativeAds", "hasOffer"};
        for (const char* name : boolMethods) {
            engine::JniAccess::registerNativeAnswer(
                {OpJni::kMainClass, name, "()Z"},
                [this, name](const auto&) { return engine::JniValue(answers[name]); });
        }
        engine::JniAccess::registerNativeAnswer(
            {OpJni::kEventClass, "onEvent", OpJni::kEventSignature}, [this](const auto& arguments) {
                std::string event = "onEvent";
                for (const engine::JniArgument& argument : arguments) {
                    event += " " + argumentText(argument);
                }
                calls.push_back(event);
                return engine::JniValue(0);
            });
    }

    static std::string argumentText(const engine::JniArgument& argument) {
        switch (argument.typeLetter()) {
        case 'I':
            return std::to_string(argument.intValue());
        case 'Z':
            return argument.boolValue() ? "true" : "false";
        default:
            return argument.stringValue();
        }
    }

    void setVideoReady(bool ready) { answers["callIsVideoReady"] = ready; }
    void setHasOffer(bool has) { answers["hasOffer"] = has; }
    void setNativeAds(bool available) { answers["usableNativeAds"] = available; }

    /// Runs frames for that long (rounded to whole frames).
    void runSeconds(float seconds) {
        runFrames(static_cast<int>(std::lround(seconds / backend->getFrameTime())));
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    void touch(engine::TouchPhase phase, const engine::Vec2& at) {
        engine::Director::getInstance()->queueTouch(phase, 0, at);
        runFrames(1);
    }

    /// A finger down and up at a point, one frame each.
    void tapAt(const engine::Vec2& at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }

    /// Taps the widget of that name under root, then lets its press feedback end.
    void tap(engine::Node* root, const std::string& name) {
        engine::Widget* widget = engine::seekWidgetByName(root, name);
        ASSERT_NE(widget, nullptr) << name;
        tapAt(centreOf(widget));
        runSeconds(0.2f);
    }

    static engine::Widget* widgetOf(engine::Node* root, const std::string& name) {
        return engine::seekWidgetByName(root, name);
    }

    /// The effect names played since the last call ("voice/btn.ogg" -> "btn").
    std::vector<std::string> takeEffects() {
        std::vector<std::string> names;
        for (const engine::AudioRequest& request : audio->takeRequests()) {
            if (request.kind == engine::AudioRequest::Kind::PlayEffect) {
                names.push_back(std::filesystem::path(request.path).stem().string());
            }
        }
        return names;
    }

    static std::vector<std::string> posted() {
        return engine::NotificationCenter::getInstance()->takePostedNames();
    }

    std::vector<std::string> takeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    /// Whether the node is in the running scene; never touches the node, which
    /// may be gone.
    bool isOnStage(const engine::Node* node) const { return contains(scene, node); }

    static bool contains(const engine::Node* root, const engine::Node* node) {
        if (root == node) {
            return true;
        }
        for (const engine::Node* child : root->getChildren()) {
            if (contains(child, node)) {
                return true;
            }
        }
        return false;
    }

    std::string dataFolder;
    engine::RecordingAudioEngine* audio = nullptr; ///< owned by AudioEngine
    std::map<std::string, bool> answers;
    std::vector<std::string> calls;
    engine::Layer* sceneLayer = nullptr;
    FakeGameLayer* game = nullptr;
    TouchCounter* below = nullptr;
};

} // namespace dialogtest
