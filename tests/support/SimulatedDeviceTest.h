#pragma once
// The device around the game, stood in for: a new empty data folder (the
// settings store's and the analytics file's), the test folder's fixtures/assets
// as the asset root, a clock the test moves (`now`), the recording audio
// engine, and a native answer for every platform method the game calls, each
// call recorded with its arguments. The engine's single instances that hold
// any of these are deleted after each test; the game's own are the deriving
// fixture's to delete (before this TearDown).

#include "MobClickCpp.h"
#include "progress/OpJni.h"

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

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// One platform call that reached a native answer.
struct PlatformCall {
    std::string method;
    std::vector<engine::JniArgument> arguments;
};

class SimulatedDeviceTest : public ::testing::Test {
protected:
    /// `area` begins the data folder's name; `yesOrNo` is what every yes-or-no
    /// platform method answers until a test answers it otherwise.
    SimulatedDeviceTest(const char* area, bool yesOrNo) : m_area(area), m_yesOrNo(yesOrNo) {}

    static std::string fixtureAssets() { return std::string(BUBBLE_TEST_DATA_DIR) + "/assets"; }

    void SetUp() override {
        engine::setLogQuiet(true);
        std::string pattern = ::testing::TempDir() + m_area + "-XXXXXX";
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

    /// Registers a recording answer for every platform method the game calls:
    /// nothing for the void ones, the yes-or-no answer for the others, 0 for an event.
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
            answer({OpJni::kMainClass, name, "()Z"}, engine::JniValue(m_yesOrNo));
        }
        answer({OpJni::kEventClass, "onEvent", OpJni::kEventSignature}, engine::JniValue(0));
    }

    /// A recording answer of a method that always gives `result`.
    void answer(const engine::JniMethod& method, engine::JniValue result) {
        answerWith(method, [result] { return result; });
    }

    /// A recording answer of a method that gives what `result` returns at each call.
    void answerWith(const engine::JniMethod& method, std::function<engine::JniValue()> result) {
        engine::JniAccess::registerNativeAnswer(
            method, [this, name = method.methodName, result](const auto& arguments) {
                calls.push_back({name, arguments});
                return result();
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

    std::string dataFolder;
    int64_t now = 1000000;
    engine::RecordingAudioEngine* audio = nullptr; ///< owned by AudioEngine
    std::vector<PlatformCall> calls;

private:
    std::string m_area;
    bool m_yesOrNo;
};

} // namespace testing_support
