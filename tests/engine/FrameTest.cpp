/*
 * Drives the director through whole frames and compares what happened with an expected journal.
 * Layers, timers, actions, renderers and a self-reporting object append to one vector owned by the
 * test, so the order of entries is the order of the frame's steps. Further tests cover update
 * priorities, stopping the animation and the point at which a replaced scene gives way. The
 * parameterised test at the end checks how the frame size and resolution policy determine the
 * visible area.
 */
#include "EngineTestSupport.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Marks the start of drawing from beginFrame(), so a frame gives one "draw" entry however many
// triangles follow.
class JournalRenderer : public Renderer {
public:
    explicit JournalRenderer(std::vector<std::string>* journal) : m_journal(journal) {}
    void beginFrame() override { m_journal->push_back("draw"); }
    void drawTriangles(Texture2D*, const RenderVertex*, int, const int*, int) override {
        ++triangles;
    }
    int triangles = 0;

private:
    std::vector<std::string>* m_journal;
};

class JournalLayer : public Layer {
public:
    static JournalLayer* create(std::vector<std::string>* journal) {
        auto* layer = new JournalLayer();
        autoreleaseCreated(layer, layer->init());
        // Set after init() but before any frame runs, because the handlers below use the pointer
        // without a null check.
        layer->m_journal = journal;
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    bool onTouchBegan(Touch*) override {
        m_journal->push_back("touch");
        return true;
    }
    void keyBackClicked() override { m_journal->push_back("key"); }
    void update(float) override { m_journal->push_back("update"); }

    std::vector<std::string>* m_journal = nullptr;
};

/// Journals its own deletion (to see when the pool drains).
class Mortal : public Ref {
public:
    explicit Mortal(std::vector<std::string>* journal) : m_journal(journal) {}
    ~Mortal() override { m_journal->push_back("drained"); }

private:
    std::vector<std::string>* m_journal;
};

/// Journals, as a frame starts drawing, which scene runs and whether a node
/// of the first scene still runs.
class SceneWatchRenderer : public Renderer {
public:
    // The pointers are borrowed. The test has to retain the old node, since beginFrame() still
    // asks it whether it runs after its scene was released.
    SceneWatchRenderer(const Scene* next, const Node* oldNode, std::vector<std::string>* journal)
        : m_next(next), m_oldNode(oldNode), m_journal(journal) {}
    void beginFrame() override {
        bool nextRuns = Director::getInstance()->getRunningScene() == m_next;
        m_journal->push_back(std::string("draw ") + (nextRuns ? "next" : "old") +
                             (m_oldNode->isRunning() ? ", old running" : ", old gone"));
    }
    void drawTriangles(Texture2D*, const RenderVertex*, int, const int*, int) override {}

private:
    const Scene* m_next;
    const Node* m_oldNode;
    std::vector<std::string>* m_journal;
};

} // namespace

class FrameTest : public EngineTest {};

TEST_F(FrameTest, OneFrameRunsInputUpdatesTimersActionsDrawAndDrainInThatOrder) {
    std::vector<std::string> journal;
    JournalRenderer renderer(&journal);
    // The renderer is a local variable, so the director is made to let go of it before the test
    // returns.
    Director::getInstance()->setRenderer(&renderer);

    JournalLayer* layer = JournalLayer::create(&journal);
    scene->addChild(layer);
    layer->scheduleUpdate();
    layer->schedule("timer", [&](float) { journal.push_back("timer"); });
    layer->runAction(CallFunc::create([&] { journal.push_back("action"); }));
    (new Mortal(&journal))->autorelease();

    Director::getInstance()->queueKey(Key::Back);
    Director::getInstance()->queueTouch(TouchPhase::Began, 0, Vec2(10, 10));
    EXPECT_TRUE(journal.empty()) << "input waits for the frame";

    runFrames(1);
    // "drained" comes last because the pool is emptied after drawing: an object autoreleased
    // before the frame lives through all of its steps.
    EXPECT_EQ(journal, (std::vector<std::string>{"key", "touch", "update", "timer", "action",
                                                 "draw", "drained"}));
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(FrameTest, UpdatesRunInPriorityOrder) {
    std::vector<int> order;
    Node* late = Node::create();
    Node* early = Node::create();
    scene->addChild(late);
    scene->addChild(early);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Updates are registered as 5, -3, 0, while the tree holds the scene, then late, then early.
    // Neither order gives the expected -3, 0, 5, so only the priority can.
    scheduler->scheduleUpdate(late, 5, false, [&](float) { order.push_back(5); });
    scheduler->scheduleUpdate(early, -3, false, [&](float) { order.push_back(-3); });
    scheduler->scheduleUpdate(scene, 0, false, [&](float) { order.push_back(0); });
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
}

TEST_F(FrameTest, StoppedAnimationRunsNoUpdatesUntilStartedAgain) {
    int updates = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule("count", [&](float) { ++updates; });
    Director::getInstance()->stopAnimation();
    runFrames(5);
    EXPECT_EQ(updates, 0);
    Director::getInstance()->startAnimation();
    runFrames(2);
    // Exactly two, not seven: the five frames asked for while stopped are not made up later.
    EXPECT_EQ(updates, 2);
}

TEST_F(FrameTest, ReplacedSceneExitsAndIsReleasedAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    // The running scene, watched through a child that journals its deletion.
    Node* watch = Node::create();
    scene->addChild(watch);
    // The object starts with one reference and the node adds its own. Dropping the first ties the
    // object's life to the node's, and the node's to the scene.
    watch->setUserObject(new Mortal(&journal));
    watch->getUserObject()->release(); // the node holds the only reference

    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene)
        << "replacement waits for the frame";
    runFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // The single frame both switches and releases: the old scene frees its child, which frees the
    // journalling object.
    EXPECT_EQ(journal, (std::vector<std::string>{"drained"}));
}

TEST_F(FrameTest, ASceneReplacedByAnActionSwitchesBeforeThatFramesDrawing) {
    std::vector<std::string> journal;
    Scene* next = Scene::create();
    Node* inNext = Node::create();
    next->addChild(inNext);
    // The node is not in a running scene yet, so this timer stays silent until the switch.
    inNext->schedule("timer", [&](float) { journal.push_back("next timer"); });
    Node* inOld = addNode();
    inOld->retain(); // watched after the old scene is gone
    inOld->runAction(CallFunc::create([&] {
        journal.push_back("action");
        // Actions run after the timers of a frame and before its drawing. The switch therefore
        // comes too late for the new scene's timer in this frame, but in time for its drawing.
        Director::getInstance()->replaceScene(next);
    }));
    SceneWatchRenderer renderer(next, inOld, &journal);
    Director::getInstance()->setRenderer(&renderer);

    runFrames(2); // the new scene's timers wait for the frame after the switch
    // The first frame gives "action" and the first "draw" entry, the second gives "next timer" and
    // the other one. The old node has already exited when the first drawing starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "draw next, old gone", "next timer",
                                                 "draw next, old gone"}));
    Director::getInstance()->setRenderer(nullptr);
    // Balances the retain() above, and only once the renderer that reads the node is no longer
    // installed.
    inOld->release();
}

// One screen: the frame's size in pixels, the policy its shape should select, and the visible area
// expected in design units.
struct PolicyCase {
    float frameWidth, frameHeight;
    ResolutionPolicy expectedPolicy;
    float visibleWidth, visibleHeight;
};

class ScreenPolicyTest : public EngineTest, public ::testing::WithParamInterface<PolicyCase> {};

// The rule the application applies: height / width above 1.6 keeps the full
// width, anything else keeps the full height.
TEST_P(ScreenPolicyTest, VisibleSizeFollowsThePolicy) {
    const PolicyCase& c = GetParam();
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(0, 0, ResolutionPolicy::FixedWidth); // back to "none set"
    director->setFrameSize(c.frameWidth, c.frameHeight);
    // Without a design resolution, one design unit is one pixel.
    EXPECT_EQ(director->getVisibleSize(), Size(c.frameWidth, c.frameHeight));

    // The division has to be done in double. 1280 / 800 in float rounds to slightly more than 1.6
    // and would select FixedWidth for a screen that lies exactly on the limit.
    double ratio = static_cast<double>(c.frameHeight) / c.frameWidth;
    ResolutionPolicy policy =
        ratio > 1.6 ? ResolutionPolicy::FixedWidth : ResolutionPolicy::FixedHeight;
    EXPECT_EQ(policy, c.expectedPolicy);
    director->setDesignResolutionSize(720, 1280, policy);
    // The kept side sets the scale and the other side follows. 1440x2960 keeps width 720 at 2
    // pixels per unit, so its height is 2960 / 2 = 1480. 1536x2048 keeps height 1280 at 1.6 pixels
    // per unit, so its width is 1536 / 1.6 = 960.
    EXPECT_NEAR(director->getVisibleSize().width, c.visibleWidth, 0.5);
    EXPECT_NEAR(director->getVisibleSize().height, c.visibleHeight, 0.5);
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));

    // The frame's top-left pixel is the top-left of the visible area.
    Vec2 topLeft = director->convertFramePixelToDesign(0, 0);
    // Pixel rows count down from the top while design y counts up from the bottom, so pixel row 0
    // maps to the full visible height and the last row to 0.
    EXPECT_NEAR(topLeft.y, c.visibleHeight, 0.5);
    Vec2 bottomRight = director->convertFramePixelToDesign(c.frameWidth, c.frameHeight);
    EXPECT_NEAR(bottomRight.x, c.visibleWidth, 0.5);
    EXPECT_NEAR(bottomRight.y, 0, 0.5);
}

// The ratios are about 1.78, 2.06, 1.33 and exactly 1.6. The last one pins down that the limit
// itself belongs to FixedHeight.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPolicyTest,
    ::testing::Values(PolicyCase{1080, 1920, ResolutionPolicy::FixedWidth, 720, 1280},
                      PolicyCase{1440, 2960, ResolutionPolicy::FixedWidth, 720, 1480},
                      PolicyCase{1536, 2048, ResolutionPolicy::FixedHeight, 960, 1280},
                      PolicyCase{800, 1280, ResolutionPolicy::FixedHeight, 800, 1280}));
