// The playhead and its events: complete, loop complete, frame events (also
// across long frames), speed, stop, unknown movements, and call-backs that
// play, remove or destroy things while the events are delivered.

#include "AnimTestSupport.h"

using namespace engine;
using anim_testing::AnimTest;
using testing_support::LogCapture;

namespace {

/// A node that notes its own deletion, to see when an armature really died.
class Witness : public Node {
public:
    // The flag belongs to the caller and must outlive the node, because the destructor writes to
    // it. The node is autoreleased, so it has to be added to a parent to live beyond the drain of
    // the pool.
    static Witness* create(bool* deleted) {
        auto* witness = new Witness();
        autoreleaseCreated(witness, witness->init());
        witness->m_deleted = deleted;
        return witness;
    }
    // Runs when the last reference goes. Held only by its parent, the witness dies together with
    // that parent, which makes the flag a sign of the parent's deletion as well.
    ~Witness() override { *m_deleted = true; }

private:
    bool* m_deleted = nullptr;
};

} // namespace

/// The armature "timer" of timing.json: 60 frames a second, so each 1/60 s
/// update moves one frame. "once": 10 frames, events start@0, mid@5, end@10;
/// "looped": 10 frames, looping, events top@0, tick@5; "other": 4 frames.
class MovementEventTest : public AnimTest {
protected:
    void SetUp() override {
        // Has to come first, since addArmature puts the armature into the scene that the base
        // set-up provides.
        AnimTest::SetUp();
        armature = addArmature("timing.json", "timer");
        animation = armature->getAnimation();
        journalEvents(animation);
    }

    // Both kinds of event go into one journal, so the tests can check their order against each
    // other and not just their number. Setting a call-back replaces the one before it, which is
    // how single tests swap in their own.
    void journalEvents(ArmatureAnimation* target) {
        target->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& movement) {
                // Entries read like "complete:once". Every type other than Complete is written as
                // "loop:".
                journal.push_back((type == MovementEventType::Complete ? "complete:" : "loop:") +
                                  movement);
            });
        target->setFrameEventCallFunc([this](Armature*, const std::string& event, int frame) {
            journal.push_back(event + "@" + std::to_string(frame));
        });
    }

    // Compares whole entries, so "complete:once" has to be spelled out in full, prefix included.
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    // Neither pointer holds a reference; the scene keeps the armature alive. After a test has let
    // it be deleted, both must be left alone.
    Armature* armature = nullptr;
    ArmatureAnimation* animation = nullptr;
    std::vector<std::string> journal;
};

TEST_F(MovementEventTest, ACompletingMovementFiresExactlyOneMovementEvent) {
    animation->play("once");
    // One update short of the end, to catch a completion that comes a frame early.
    runFrames(9);
    EXPECT_EQ(count("complete:once"), 0) << "frame 9 of 10";
    runFrames(1);
    EXPECT_EQ(count("complete:once"), 1) << "reached on the tenth update";
    // Runs far past the end, so a completion or frame event that fired again would show up in the
    // journal.
    runFrames(30);
    // The event on the last frame is delivered before the completion, although both belong to the
    // same update.
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0", "mid@5", "end@10", "complete:once"}));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "once") << "kept after completing";
    EXPECT_FLOAT_EQ(armature->getBone("dot")->getPositionX(), 100) << "stays on the last frame";
}

TEST_F(MovementEventTest, ALoopingMovementFiresOnePerLoop) {
    animation->play("looped");
    // 35 frames end loops at 10, 20 and 30, and stop exactly on the fourth tick, which already
    // counts.
    runFrames(35);
    EXPECT_EQ(count("loop:looped"), 3);
    EXPECT_EQ(count("complete:looped"), 0);
    EXPECT_EQ(count("top@0"), 4) << "frame 0 of each pass: 0, 10, 20, 30";
    EXPECT_EQ(count("tick@5"), 4) << "5, 15, 25, 35";
    EXPECT_TRUE(animation->isPlaying());
}

struct LongFrames {
    const char* label;
    const char* movement;
    std::vector<float> updates; ///< frame lengths, in movement frames
    std::vector<std::string> expected;
};

void PrintTo(const LongFrames& c, std::ostream* out) {
    *out << c.label;
}

class MovementLongFrameTest : public MovementEventTest,
                              public ::testing::WithParamInterface<LongFrames> {};

TEST_P(MovementLongFrameTest, FrameEventsFireOnceWhenTheirFrameIsPassed) {
    const LongFrames& c = GetParam();
    animation->play(c.movement);
    for (float frames : c.updates) {
        // The movement has 60 frames a second, so a length of 8 becomes 8/60 s and moves the
        // playhead by 8 frames in a single update.
        runFrameOf(frames / 60.0f);
    }
    EXPECT_EQ(journal, c.expected);
}

// An update of 25.5 passes the ends at 10 and 20 and stops at 5.5 of the third pass: two loop
// events, but three tops and three ticks. Lengths 5, 0.5, 0.5 land on frame 5 and then move on, so
// the event must not fire again. With 10 and 2 the loop ends exactly on an update, and top@0 of
// the new pass must come once, not twice. An update of 30 overshoots the end, and the surplus adds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovementLongFrameTest,
    ::testing::Values(
        LongFrames{"JumpOverMid", "once", {8, 1}, {"start@0", "mid@5"}},
        LongFrames{"JumpOverMidThenFinish",
                   "once",
                   {8, 8, 8},
                   {"start@0", "mid@5", "end@10", "complete:once"}},
        LongFrames{"WholeMovementInOneFrame",
                   "once",
                   {30},
                   {"start@0", "mid@5", "end@10", "complete:once"}},
        LongFrames{"LandOnTheEventFrame", "once", {5, 0.5f, 0.5f}, {"start@0", "mid@5"}},
        LongFrames{"TwoAndAHalfLoopsInOneFrame",
                   "looped",
                   {25.5f},
                   {"top@0", "tick@5", "loop:looped", "top@0", "tick@5", "loop:looped", "top@0",
                    "tick@5"}},
        LongFrames{
            "EndOfLoopExactly", "looped", {10, 2}, {"top@0", "tick@5", "loop:looped", "top@0"}}),
    [](const ::testing::TestParamInfo<LongFrames>& info) { return std::string(info.param.label); });

TEST_F(MovementEventTest, SpeedScaleStopAndPlayAgain) {
    animation->setSpeedScale(2);
    animation->play("once");
    // Five updates at double speed cover the ten frames.
    runFrames(5);
    EXPECT_EQ(count("complete:once"), 1) << "twice as fast";

    animation->setSpeedScale(1);
    // The journal is not cleared between the parts of this test, so the counts below include what
    // the first run left.
    animation->play("once");
    runFrames(3);
    animation->stop();
    float stoppedAt = armature->getBone("dot")->getPositionX();
    // Frame 3 of 10 on the way from x 0 to 100.
    EXPECT_NEAR(stoppedAt, 30, 0.01);
    runFrames(20);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(armature->getBone("dot")->getPositionX(), stoppedAt) << "keeps its pose";
    EXPECT_EQ(count("complete:once"), 1) << "no event after stop";

    animation->play("once"); // from frame 0 again
    // Checked before any frame has run: play itself puts the bone back to its first pose.
    EXPECT_FLOAT_EQ(armature->getBone("dot")->getPositionX(), 0);
    runFrames(10);
    EXPECT_EQ(count("complete:once"), 2);
    EXPECT_EQ(count("start@0"), 3);

    LogCapture log;
    // A negative scale is refused and logged, and the value set before, 1, stays in force.
    animation->setSpeedScale(-1);
    EXPECT_FLOAT_EQ(animation->getSpeedScale(), 1);
    EXPECT_TRUE(log.contains("speed scale"));
}

TEST_F(MovementEventTest, UnknownMovementIsALoggedNoOp) {
    animation->play("once");
    runFrames(3);
    LogCapture log;
    animation->play("nope");
    EXPECT_TRUE(log.contains("armature \"timer\": unknown movement \"nope\""));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "once");
    // 3 + 7 updates make exactly ten, so the completion arrives only if the failed play neither
    // restarted nor paused the movement.
    runFrames(7);
    EXPECT_EQ(count("complete:once"), 1) << "went on undisturbed";
}

TEST_F(MovementEventTest, ACallbackThatRemovesTheNodeIsSafe) {
    bool deleted = false;
    // As a child of the armature, the witness is deleted with it.
    armature->addChild(Witness::create(&deleted));
    animation->setMovementEventCallFunc(
        [&](Armature* target, MovementEventType, const std::string&) {
            journal.push_back("removed");
            target->removeFromParent(); // the scene held the only reference
        });
    animation->play("once");
    runFrames(10);
    EXPECT_EQ(journal.back(), "removed");
    EXPECT_TRUE(deleted) << "gone when the frame's pool drained";
    // The armature no longer exists here, so from now on the test looks only at its own journal
    // and flag.
    runFrames(10); // nothing left to update
    EXPECT_EQ(count("removed"), 1);
}

TEST_F(MovementEventTest, ACallbackMayDestroyTheParentsAndTheRestOfTheFrameIsStillDelivered) {
    // The armature inside a holder; "mid" takes the holder off the scene and
    // drops its call-backs, in the same long update as "end" and the completion.
    bool deleted = false;
    armature->removeFromParent();
    Node* holder = Node::create();
    holder->addChild(armature);
    holder->addChild(Witness::create(&deleted));
    scene->addChild(holder);
    // Replaces the frame call-back from SetUp but leaves its movement call-back in place, which is
    // why the completion is still written with its prefix.
    animation->setFrameEventCallFunc([&](Armature* target, const std::string& event, int) {
        journal.push_back(event);
        if (event == "mid") {
            target->getParent()->removeFromParent();
            target->getAnimation()->setFrameEventCallFunc(nullptr);
        }
    });
    animation->play("once");
    // Twelve frames in one update cover all of "once", so mid, end and the completion fall due
    // together.
    runFrameOf(12.0f / 60.0f);
    // "end" is missing because its call-back was cleared during "mid". The completion goes through
    // the other call-back and still arrives, even though the armature has left the scene by then.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "mid", "complete:once"}));
    EXPECT_TRUE(deleted);
}

TEST_F(MovementEventTest, ACallbackThatPlaysAnotherMovementDropsTheOldOnesEvents) {
    animation->setFrameEventCallFunc([&](Armature* target, const std::string& event, int) {
        journal.push_back(event);
        if (event == "mid") {
            target->getAnimation()->play("other");
        }
    });
    animation->play("once");
    runFrameOf(12.0f / 60.0f); // start, mid, then end and the completion of "once": dropped
    EXPECT_EQ(animation->getCurrentMovementID(), "other");
    // "other" is four frames long, so these updates bring it to its completion. No "complete:once"
    // may turn up in between.
    runFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "mid", "complete:other"}));
}

TEST_F(MovementEventTest, ACallbackThatReplacesItselfAndPlaysOnIsSafe) {
    // The pattern of "at the movement's next event, go back to the idle movement".
    int oneShotCalls = 0;
    animation->setMovementEventCallFunc(
        [&](Armature* target, MovementEventType, const std::string&) {
            // Clears the call-back that is running at this moment. The closure must stay alive
            // until it returns, since the lines after this one still use its captures.
            target->getAnimation()->setMovementEventCallFunc(nullptr);
            ++oneShotCalls; // the closure's own captures, after clearing it
            target->getAnimation()->play("looped");
        });
    animation->play("once");
    // Ten updates finish "once", and the other thirty take "looped" past several loop ends. The
    // cleared call-back must hear none of them.
    runFrames(40);
    EXPECT_EQ(oneShotCalls, 1);
    EXPECT_EQ(animation->getCurrentMovementID(), "looped");
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(MovementEventTest, OnlyARunningArmatureAdvancesAndItResumesWhenAddedAgain) {
    animation->play("once");
    runFrames(3);
    // The scene holds the only reference, so without this one the removal would delete the
    // armature. It is given back once the scene holds the armature again.
    armature->retain();
    armature->removeFromParent(); // with clean-up
    runFrames(20);
    // Being off the scene pauses the playhead without stopping the movement.
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(count("complete:once"), 0);
    scene->addChild(armature);
    armature->release();
    runFrames(7);
    EXPECT_EQ(count("complete:once"), 1) << "went on from frame 3";
}

TEST_F(MovementEventTest, AnUnheardLoopOutOfSightHoldsUntilShownOrHeard) {
    // With both call-backs cleared nobody can notice the loop's events, which is one of the two
    // conditions for holding it; being hidden is the other.
    animation->setMovementEventCallFunc(nullptr);
    animation->setFrameEventCallFunc(nullptr);
    animation->play("looped");
    runFrames(3);
    scene->setVisible(false); // hidden through its parent
    runFrames(20);
    EXPECT_NEAR(animation->getCurrentFrame(), 3, 1e-6);

    scene->setVisible(true);
    runFrames(1);
    // Moves on by one frame from 3: the twenty updates spent hidden are not caught up.
    EXPECT_NEAR(animation->getCurrentFrame(), 4, 1e-6) << "showing a parent wakes it";

    scene->setVisible(false);
    runFrames(5);
    EXPECT_NEAR(animation->getCurrentFrame(), 4, 1e-6);
    journalEvents(animation); // a listener: it plays on out of sight
    // From frame 4 to 6 while still hidden, passing frame 5 once, which gives the single tick.
    runFrames(2);
    EXPECT_NEAR(animation->getCurrentFrame(), 6, 1e-6);
    EXPECT_EQ(count("tick@5"), 1);
}
