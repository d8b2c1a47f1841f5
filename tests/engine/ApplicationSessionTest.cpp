// A host's run of an application: background and foreground reach it once
// each way, the end tells it about the background first and frees it while
// the director is already gone, and a refused launch can still be ended.

#include "session/ApplicationSession.h"

#include "core/Director.h"
#include "core/Log.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingApplication : public engine::Application {
public:
    RecordingApplication(std::vector<std::string>& events, bool starts)
        : m_events(events), m_starts(starts) {}
    ~RecordingApplication() override {
        m_events.push_back(engine::Director::hasInstance() ? "deleted with a director" : "deleted");
    }
    bool applicationDidFinishLaunching() override {
        m_events.push_back("launched");
        return m_starts;
    }
    void applicationDidEnterBackground() override { m_events.push_back("background"); }
    void applicationWillEnterForeground() override { m_events.push_back("foreground"); }

private:
    std::vector<std::string>& m_events;
    bool m_starts;
};

TEST(ApplicationSessionTest, TellsEachChangeOnceAndEndsInOrder) {
    std::vector<std::string> events;
    engine::ApplicationSession session;
    ASSERT_TRUE(session.launch(std::make_unique<RecordingApplication>(events, true)));
    engine::Director::getInstance(); // a host's director
    session.enterForeground();       // already there: nothing
    session.enterBackground();
    session.enterBackground();
    session.enterForeground();
    session.shutdown();
    session.shutdown();
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"launched", "background", "foreground",
                                                "background", "deleted"}));
}

TEST(ApplicationSessionTest, ARefusedLaunchIsStillEndedInOrder) {
    std::vector<std::string> events;
    {
        engine::ApplicationSession session;
        EXPECT_FALSE(session.launch(std::make_unique<RecordingApplication>(events, false)));
        EXPECT_TRUE(session.isRunning());
    } // the destructor ends it
    EXPECT_EQ(events, (std::vector<std::string>{"launched", "background", "deleted"}));
}

/// An audio engine that counts the live instances of its kind: a freed engine's
/// address may be reused by the next one, its count may not.
class CountedAudioEngine : public engine::RecordingAudioEngine {
public:
    CountedAudioEngine() { ++alive; }
    ~CountedAudioEngine() override { --alive; }
    static int alive;
};
int CountedAudioEngine::alive = 0;

TEST(ApplicationSessionTest, TheEndFreesTheEnginesSingleInstances) {
    // Each leaves a mark on its instance that a fresh instance does not have.
    struct Instance {
        const char* name;
        std::function<void()> mark;
        std::function<bool()> marked;
    };
    std::vector<std::string> events;
    const std::vector<Instance> instances = {
        {"file access", [] { engine::FileUtils::getInstance()->setAssetRoot("/nowhere"); },
         [] { return engine::FileUtils::getInstance()->getAssetRoot() == "/nowhere"; }},
        {"notification centre",
         [&] { engine::NotificationCenter::getInstance()->addObserver(&events, "x", {}); },
         [] { return engine::NotificationCenter::getInstance()->observerCount("x") == 1; }},
        {"audio engine",
         [] { engine::AudioEngine::setInstance(std::make_unique<CountedAudioEngine>()); },
         [] { return CountedAudioEngine::alive == 1; }},
    };
    engine::ApplicationSession session;
    for (const Instance& instance : instances) {
        instance.mark();
        ASSERT_TRUE(instance.marked()) << instance.name;
    }
    session.launch(std::make_unique<RecordingApplication>(events, true));
    session.shutdown();
    for (const Instance& instance : instances) {
        EXPECT_FALSE(instance.marked()) << instance.name << " outlived the session";
    }
    engine::FileUtils::destroyInstance();
    engine::NotificationCenter::destroyInstance();
    engine::AudioEngine::destroyInstance();
}

} // namespace
