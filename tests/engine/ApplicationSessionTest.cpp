// A host's run of an application: background and foreground reach it once
// each way, the end tells it about the background first and frees it while
// the director is already gone, and a refused launch can still be ended.

#include "session/ApplicationSession.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Node.h"
#include "core/Scene.h"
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
    void applicationDidChangeFrameSize() override {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size frame = director->getFrameSize();
        m_events.push_back("frame " + std::to_string(static_cast<int>(frame.width)) + "x" +
                           std::to_string(static_cast<int>(frame.height)));
        director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    }

private:
    std::vector<std::string>& m_events;
    bool m_starts;
};

TEST(ApplicationSessionTest, TellsEachChangeOnceAndEndsInOrder) {
    std::vector<std::string> events;
    engine::ApplicationSession session;
    ASSERT_TRUE(session.launch(std::make_unique<RecordingApplication>(events, true)));
    // With a director surely present, the plain "deleted" entry can only come from shutdown()
    // removing it before the application.
    engine::Director::getInstance(); // a host's director
    session.enterForeground();       // already there: nothing
    session.enterBackground();
    session.enterBackground();
    session.enterForeground();
    // The session is in the foreground here, so ending it adds the second "background" before
    // "deleted". The repeated call adds nothing.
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
        // A refused launch still counts as running, which leaves the destructor an application to
        // send to the background and delete.
        EXPECT_TRUE(session.isRunning());
    } // the destructor ends it
    EXPECT_EQ(events, (std::vector<std::string>{"launched", "background", "deleted"}));
}

/// A node that says what visible size it was told of; one that rebuilds its
/// parent's other children while it is told (as a menu remakes its screen).
class LayingOutNode : public engine::Node {
public:
    static LayingOutNode* make(std::vector<std::string>& events, const char* name,
                               bool rebuildsSiblings = false) {
        auto* node = new LayingOutNode(events, name, rebuildsSiblings);
        node->autorelease();
        return node;
    }
    void onVisibleSizeChanged() override {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        m_events.push_back(std::string(m_name) + " laid out for " +
                           std::to_string(static_cast<int>(visible.width)) + "x" +
                           std::to_string(static_cast<int>(visible.height)));
        if (m_rebuildsSiblings) {
            engine::Node* parent = getParent();
            for (engine::Node* sibling : std::vector<engine::Node*>(parent->getChildren())) {
                if (sibling != this) {
                    sibling->removeFromParentAndCleanup(true);
                }
            }
            parent->addChild(make(m_events, "rebuilt"));
        }
        engine::Node::onVisibleSizeChanged();
    }

private:
    LayingOutNode(std::vector<std::string>& events, const char* name, bool rebuildsSiblings)
        : m_events(events), m_name(name), m_rebuildsSiblings(rebuildsSiblings) {}
    std::vector<std::string>& m_events;
    const char* m_name;
    bool m_rebuildsSiblings;
};

TEST(ApplicationSessionTest, ANewFrameSizeGetsItsPolicyBeforeTheSceneLaysOut) {
    std::vector<std::string> events;
    engine::ApplicationSession session;
    session.changeFrameSize(600, 800); // nothing launched: nothing to tell
    ASSERT_TRUE(session.launch(std::make_unique<RecordingApplication>(events, true)));
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(450, 800);
    engine::Scene* scene = engine::Scene::create();
    engine::Node* screen = LayingOutNode::make(events, "screen", true);
    engine::Node* holder = engine::Node::create();
    holder->addChild(LayingOutNode::make(events, "nested"));
    scene->addChild(holder);
    scene->addChild(screen);
    scene->addChild(LayingOutNode::make(events, "old"));
    director->runWithScene(scene);

    session.changeFrameSize(600, 800);
    session.changeFrameSize(0, 800); // refused: no frame without a side
    EXPECT_EQ(director->getFrameSize(), engine::Size(600, 800));
    // Children hear it through their parents. The screen rebuilt its
    // siblings: the one it removed before its turn hears nothing, the one it
    // made was made for the new size already.
    EXPECT_EQ(events,
              (std::vector<std::string>{"launched", "frame 600x800", "nested laid out for 960x1280",
                                        "screen laid out for 960x1280"}));
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    session.shutdown();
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
