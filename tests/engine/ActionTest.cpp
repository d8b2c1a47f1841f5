/*
 * Checks the engine's actions by running them on nodes for a counted number of frames and
 * comparing the result with hand-computed values. A frame lasts 1/60 s and an action's first tick
 * adds no time, so n frames give (n - 1) / 60 s of progress; that is why counts such as 16 and 31
 * appear. The tests go from single interval actions through sequences, repeats and easing to
 * removal while the action manager is still walking its list. Many leave the loop running past the
 * end to show that results stay put.
 */
#include "EngineTestSupport.h"

using namespace engine;
using testing_support::EngineTest;

class ActionTest : public EngineTest {};

TEST_F(ActionTest, MoveScaleRotateAndFadeReachTheirTargets) {
    Node* node = addNode();
    node->setOpacity(0);
    node->runAction(Spawn::create({MoveTo::create(0.5f, Vec2(100, 50)), ScaleTo::create(0.5f, 2, 3),
                                   RotateBy::create(0.5f, 90), FadeIn::create(0.25f)}));
    runFrames(16); // first tick at 0, then 15 x 1/60 = 0.25 s
    // After 0.25 s the move of 0.5 s is half done, at x = 50, while the fade of 0.25 s has already
    // finished.
    EXPECT_NEAR(node->getPositionX(), 50, 1.0);
    EXPECT_EQ(node->getOpacity(), 255);
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RotateToTurnsTheShortWayRound) {
    Node* node = addNode();
    node->setRotation(710); // 350 after whole turns
    // The turn starts from the angle modulo 360, and from 350 to 10 the short way is +20. Half-way
    // is therefore 360 and the end 370; going back 340 would pass 180.
    node->runAction(RotateTo::create(0.5f, 10));
    runFrames(16); // half-way
    EXPECT_NEAR(node->getRotation(), 360, 0.5);
    runFrames(20);
    EXPECT_FLOAT_EQ(node->getRotation(), 370) << "on across 0 degrees, not back 340";

    node->runAction(RotateTo::create(0.5f, 300)); // from 10: back 70
    // 370 counts as 10, and 300 - 10 = 290 is more than half a turn, so the turn is 290 - 360 =
    // -70. Half-way gives 10 - 35 = -25 and the end 10 - 70 = -60.
    runFrames(16);
    EXPECT_NEAR(node->getRotation(), -25, 0.5);
    runFrames(20);
    EXPECT_FLOAT_EQ(node->getRotation(), -60) << "300 degrees, reached back 70 from 10";
}

TEST_F(ActionTest, SequenceRunsItsPartsInTurnAndCallsBackInOrder) {
    Node* node = addNode();
    std::vector<std::string> journal;
    // The instant callback runs on the first tick, before the move begins, and the second sees the
    // node at the move's final x of 10. The literal needs the const_cast to pass as void*; the
    // callback only reads it.
    node->runAction(Sequence::create({
        CallFunc::create([&] { journal.push_back("start"); }),
        MoveBy::create(0.1f, Vec2(10, 0)),
        CallFuncN::create([&](Node* target) {
            journal.push_back("moved " + std::to_string(static_cast<int>(target->getPositionX())));
        }),
        DelayTime::create(0.1f),
        CallFuncND::create(
            [&](Node*, void* data) { journal.push_back(static_cast<const char*>(data)); },
            const_cast<char*>("end")),
    }));
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    runFrames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "moved 10", "end"}));
}

TEST_F(ActionTest, SequenceWhoseCallbackRemovesItsOwnNodeIsSafe) {
    Node* node = addNode();
    bool afterRemoval = false;
    // The removal happens inside the sequence's own step, so the node and the sequence both have
    // to survive until that step has finished.
    node->runAction(Sequence::create({
        DelayTime::create(0.05f),
        CallFuncN::create([](Node* target) { target->removeFromParentAndCleanup(true); }),
        CallFunc::create([&] { afterRemoval = true; }),
    }));
    runFrames(10); // the node dies at the drain of the removal frame; ASan watches
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(afterRemoval) << "the sequence finishes the frame it is in";
}

TEST_F(ActionTest, RemoveSelfEndsTheNode) {
    Node* node = addNode();
    node->runAction(Sequence::create({FadeOut::create(0.1f), RemoveSelf::create()}));
    runFrames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* spin = RepeatForever::create(RotateBy::create(1, 360));
    spin->setTag(42);
    node->runAction(spin);
    node->runAction(DelayTime::create(5));
    EXPECT_EQ(node->getActionByTag(42), spin);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Only the tagged spin goes; the untagged delay keeps running, hence a count of 1.
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionCanStopEveryActionOfItsTarget) {
    Node* node = addNode();
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.02f), CallFunc::create([&] { ++ticks; })})));
    // This action stops itself along with the ticking one, from a callback that runs while the
    // target's actions are being stepped.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* target) {
                                          target->stopAllActions();
                                      })}));
    runFrames(60);
    EXPECT_GT(ticks, 0);
    // The count is taken after the stop, so the next 30 frames must add nothing. A surviving loop
    // of 0.02 s would tick many times in that half second.
    int ticksAfterStop = ticks;
    runFrames(30);
    EXPECT_EQ(ticks, ticksAfterStop);
}

namespace {
// Keeps a node alive for as long as the action lives, as a layout animation
// keeps the widgets it moves; releasing the action may destroy the node.
class HoldsNode : public Action {
public:
    explicit HoldsNode(Node* held) : m_held(held) { m_held->retain(); }
    ~HoldsNode() override { m_held->release(); }
    // Never done, so only the removal under test can end the action and let go of the held node.
    bool isDone() const override { return false; }

private:
    Node* m_held;
};
} // namespace

TEST_F(ActionTest, RemovingAnActionThatDestroysANodeWithActionsRemovesEveryOther) {
    // The held node's destructor removes its own actions while the outer removal
    // is still walking; every way of removing must finish its walk.
    const struct {
        const char* how;
        void (*remove)(Node* node, Action* holder);
        size_t actionsLeft; // the turn stays unless everything goes
    } cases[] = {
        {"stopAllActions", [](Node* node, Action*) { node->stopAllActions(); }, 0},
        {"stopAction", [](Node* node, Action* holder) { node->stopAction(holder); }, 1},
        {"stopActionByTag", [](Node* node, Action*) { node->stopActionByTag(7); }, 1},
        {"removeAllActions",
         [](Node*, Action*) { Director::getInstance()->getActionManager()->removeAllActions(); },
         0},
    };
    for (const auto& test : cases) {
        Node* node = addNode();
        Node* held = Node::create();
        // Gives the held node an action of its own, so that its destruction removes something from
        // the manager in the middle of the outer removal.
        held->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        Action* holder = engine::autoreleaseCreated(new HoldsNode(held));
        holder->setTag(7);
        node->runAction(holder);
        // Added after the holder, so the walk still has an action to visit once the held node is
        // gone. This is the one left where a case expects 1.
        node->runAction(RotateBy::create(1.0f, 90));
        runFrames(1); // the pool lets go: the holder is the last to keep the held node
        test.remove(node, holder);
        EXPECT_EQ(node->getNumberOfRunningActions(), test.actionsLeft) << test.how;
        // Clears the remaining turn, so the next case starts with new nodes and no actions from
        // this one.
        node->removeFromParent();
        runFrames(1);
    }
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfTimes) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++calls; })}), 4));
    // Four rounds need about 0.2 s and this runs for about 2 s, so a fifth round would show.
    runFrames(120);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsLooping) {
    Node* node = addNode();
    int loops = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++loops; })})));
    runFrames(61);
    // 61 frames give 1 s, or ten loops of 0.1 s. Nine are accepted because rounding in the summed
    // frame times can leave the last loop just short.
    EXPECT_GE(loops, 9);
    EXPECT_LE(loops, 10);
}

TEST_F(ActionTest, AWrapperOfNoActionIsNoAction) {
    const struct {
        const char* wrapper;
        Action* made;
    } cases[] = {
        {"Repeat", Repeat::create(nullptr, 3)},
        {"RepeatForever", RepeatForever::create(nullptr)},
        {"EaseSineIn", EaseSineIn::create(nullptr)},
        {"EaseSineOut", EaseSineOut::create(nullptr)},
        {"EaseSineInOut", EaseSineInOut::create(nullptr)},
    };
    Node* node = addNode();
    for (const auto& test : cases) {
        EXPECT_EQ(test.made, nullptr) << test.wrapper;
        // runAction has to accept null and add nothing, so a failed create() can be passed
        // straight on.
        node->runAction(test.made);
    }
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

struct EaseCase {
    const char* name;
    // A plain function pointer, so the lambdas below may capture nothing and must spell out
    // ActionInterval* as their return type; returning the concrete ease type would not convert.
    ActionInterval* (*make)(ActionInterval*);
    float expectedAtHalf; // fraction of the distance covered half-way
};

class EaseTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, SineEasesBendTimeButEndAtTheTarget) {
    Node* node = addNode();
    node->runAction(GetParam().make(MoveTo::create(1.0f, Vec2(100, 0))));
    runFrames(31); // first tick, then 30 frames = 0.5 s
    // At half the time the ease-in has covered 1 - cos 45° = 0.293 of the way (x = 29.3), the
    // ease-out sin 45° = 0.707 (x = 70.7) and the combined one exactly half.
    EXPECT_NEAR(node->getPositionX(), 100 * GetParam().expectedAtHalf, 0.5);
    runFrames(40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

// The last argument names each test instance after its case. GoogleTest requires such names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTest,
    ::testing::Values(
        EaseCase{"in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); },
                 1.0f - 0.70710678f},
        EaseCase{"out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); },
                 0.70710678f},
        EaseCase{"inout",
                 [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); },
                 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(ActionTest, BezierFollowsItsControlPoints) {
    Node* node = addNode();
    node->setPosition(10, 10);
    // Two control points come first, then the end point. At t = 0.5 they weigh 0.375, 0.375 and
    // 0.125, so x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75. BezierBy adds the start (10, 10),
    // which gives (60, 85).
    BezierConfig config{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)};
    node->runAction(BezierBy::create(1.0f, config));
    runFrames(31); // t = 0.5: (0.375*0 + ... ) => x = 50, y = 75 relative
    EXPECT_NEAR(node->getPositionX(), 60, 0.5);
    EXPECT_NEAR(node->getPositionY(), 85, 0.5);
    runFrames(40);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));

    Node* other = addNode();
    other->setPosition(50, 50);
    // BezierTo takes absolute points: the node ends at (5, 6) and not at (55, 56), its start plus
    // the offset.
    other->runAction(BezierTo::create(0.1f, BezierConfig{Vec2(0, 0), Vec2(0, 0), Vec2(5, 6)}));
    runFrames(10);
    EXPECT_EQ(other->getPosition(), Vec2(5, 6));
}

TEST_F(ActionTest, ShowAndHideToggleVisibility) {
    Node* node = addNode();
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create()}));
    // Hide is instant and takes effect on the first tick, while the delay of 0.1 s holds Show back
    // for about six more frames.
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    runFrames(10);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ActionsKeepTheSchedulersTimeScale) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    // Set after the move was started, so the scale must also apply to an action already running.
    // 30 frames at half speed give 0.25 s of a 1 s move, hence x = 25.
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    runFrames(31); // first tick at 0, then half a second at half speed
    EXPECT_NEAR(node->getPositionX(), 25, 1.0);
}
