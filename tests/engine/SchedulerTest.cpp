/*
 * Checks when the scheduler runs timers and per-frame updates, and what happens when they are
 * added, replaced, paused or removed, also from inside a running call-back. Most tests go through
 * a node in the running scene and count frames of 1/60 s with runFrames(). The last three use a
 * Scheduler of their own, step it by hand with update() and pass addresses of plain ints as
 * targets. Call-backs capture locals by reference, so their entries must be gone, or no longer
 * run, before those locals end.
 */
#include "EngineTestSupport.h"

using namespace engine;
using testing_support::EngineTest;

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, IntervalRepeatAndDelayDecideWhenATimerRuns) {
    // At 60 frames a second: a delay of 0.1 s then every 0.05 s, 2 repeats (3 runs).
    Node* node = addNode();
    std::vector<unsigned long> frames;
    node->schedule(
        "t", [&](float) { frames.push_back(Director::getInstance()->getTotalFrames()); }, 0.05f, 2,
        0.1f);
    runFrames(60);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], 6u); // 6 x 1/60 reaches 0.1
    EXPECT_EQ(frames[1], 9u); // then 3 frames reach 0.05
    EXPECT_EQ(frames[2], 12u);
    // A timer that has used up its repeats removes itself, so its key is free again.
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyAgainTakesTheNewTimes) {
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        // With a delay of 0 the first run still waits one full interval, so 0.05 s with one repeat
        // gives frames 3 and 6, not 0 and 3.
        std::vector<unsigned long> frames; // counted from the re-schedule
    };
    const std::vector<Case> cases = {
        {"once after 0.1 s", 0, 0, 0.1f, {6}},
        {"negative interval and delay count as 0", -1, 2, -5, {1, 2, 3}},
        {"every 0.05 s, twice", 0.05f, 1, 0, {3, 6}},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        std::vector<unsigned long> frames;
        // The old timer waits a whole second, so the 10 frames below (about 0.17 s) pass inside
        // its delay. None of that waiting or its endless repeat may carry over to the new
        // schedule.
        node->schedule(
            "t", [](float) {}, 0.02f, Scheduler::kRepeatForever, 1);
        runFrames(10);
        unsigned long start = Director::getInstance()->getTotalFrames();
        node->schedule(
            "t",
            [&](float) { frames.push_back(Director::getInstance()->getTotalFrames() - start); },
            c.interval, c.repeat, c.delay);
        // A full second is longer than any case needs, so runs beyond the expected ones would show
        // up too.
        runFrames(60);
        EXPECT_EQ(frames, c.frames) << c.name;
        // Out of the scene the timer no longer runs, which matters because its call-back refers to
        // frames and start of this turn of the loop.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ATimerReschedulingItsOwnKeyFromItsCallBackTakesTheNewCallBackNextTime) {
    // The call-back running replaces itself: what it captured must outlive the
    // replacement, and the new one runs at the new times.
    Node* node = addNode();
    std::vector<std::string> runs;
    // A short string could be stored inside the closure itself; this length makes the capture own
    // heap memory that would be freed with it.
    const std::string first = "first, with a capture long enough to live on the heap";
    node->schedule(
        "t",
        [&, first](float) {
            node->schedule(
                "t", [&](float) { runs.push_back("second"); }, 0.05f, Scheduler::kRepeatForever, 0);
            runs.push_back(first); // after the replacement: still valid
        },
        0, Scheduler::kRepeatForever, 0);
    runFrames(1);
    ASSERT_EQ(runs, std::vector<std::string>{first});
    // Six frames make 0.1 s, so the replacement runs twice at its interval of 0.05 s. The first
    // call-back had interval 0 and would have run in each of them.
    runFrames(6);
    EXPECT_EQ(runs, (std::vector<std::string>{first, "second", "second"}));
}

TEST_F(SchedulerTest, UpdatesScheduledDuringAFrameJoinInPriorityOrderFromTheNext) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<int> order;
    int late = 0;
    int early = 0;
    int adder = 0;
    bool added = false;
    scheduler->scheduleUpdate(&adder, 0, false, [&](float) {
        order.push_back(0);
        // The additions happen once; without this flag the second frame would schedule both
        // targets again.
        if (added) {
            return;
        }
        added = true;
        scheduler->scheduleUpdate(&late, 5, false, [&](float) { order.push_back(5); });
        scheduler->scheduleUpdate(&early, -5, false, [&](float) { order.push_back(-5); });
        scheduler->unscheduleUpdate(&late); // added and taken away within the walk
        // The target was added, removed and added again in one walk, and must end up with a single
        // entry: one 5 in the second frame, not two or none.
        scheduler->scheduleUpdate(&late, 5, false, [&](float) { order.push_back(5); });
    });
    runFrames(1);
    // Even the entry with priority -5 waits for the next frame, when it runs ahead of the adder.
    EXPECT_EQ(order, std::vector<int>{0});
    order.clear();
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{-5, 0, 5}));
    // The director's scheduler outlives this test body, while the targets and the captured vector
    // are locals, so the entries are taken out by hand.
    scheduler->unscheduleUpdate(&adder);
    scheduler->unscheduleUpdate(&late);
    scheduler->unscheduleUpdate(&early);
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameAndOneShotRunsOnce) {
    Node* node = addNode();
    int everyFrame = 0;
    int once = 0;
    node->schedule("every", [&](float) { ++everyFrame; });
    node->scheduleOnce(
        "once", [&](float) { ++once; }, 0.25f);
    // The one-shot is due after 15 frames (0.25 s); the other 15 would reveal a second run.
    runFrames(30);
    EXPECT_EQ(everyFrame, 30);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, ATimerCanUnscheduleItself) {
    Node* node = addNode();
    int runs = 0;
    node->schedule("self", [&](float) {
        // Unscheduling happens inside the timer's own call-back, so the scheduler must cope with
        // losing the entry it is running. Seven more frames follow to show that it stays gone.
        if (++runs == 3) {
            node->unschedule("self");
        }
    });
    runFrames(10);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, ATimerCanScheduleAnotherWhichStartsNextFrame) {
    Node* node = addNode();
    std::vector<std::string> journal;
    node->scheduleOnce(
        "first",
        [&](float) {
            journal.push_back("first");
            node->schedule("second", [&](float) { journal.push_back("second"); });
        },
        0);
    runFrames(1);
    // The new timer has interval 0, yet it must not run in the frame that added it; the next two
    // frames give it one run each.
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    runFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(SchedulerTest, ATimerCanRemoveAndDestroyTheNodeOfAnotherTimer) {
    Node* killer = addNode();
    Node* victim = addNode();
    int victimRuns = 0;
    // This timer was scheduled before the victim's and runs ahead of it in the first frame, so the
    // victim's is removed before its first turn.
    killer->schedule("kill", [&](float) {
        victim->removeFromParentAndCleanup(true);
        // The kill must happen once: on a later frame the victim is already deleted and the
        // captured pointer dangles.
        killer->unschedule("kill");
    });
    victim->schedule("live", [&](float) { ++victimRuns; });
    runFrames(5); // under the address sanitizer: no use after free
    EXPECT_EQ(victimRuns, 0);
}

TEST_F(SchedulerTest, NodeRemovedWithCleanupNeverRunsItsTimersOrActionsAgain) {
    Node* node = addNode();
    node->retain(); // keep it alive after removal so only clean-up can stop it
    int timerRuns = 0;
    node->schedule("t", [&](float) { ++timerRuns; });
    // At 360 degrees a second the action turns the node by 6 degrees a frame, so an action still
    // running would show in the rotation.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    runFrames(2);
    node->removeFromParentAndCleanup(true);
    int runsAtRemoval = timerRuns;
    float rotationAtRemoval = node->getRotation();

    // Entering the scene resumes what was paused, so this shows that clean-up deleted the timer
    // and the action and didn't just pause them.
    scene->addChild(node); // back in the running scene: still nothing runs
    runFrames(10);
    EXPECT_EQ(timerRuns, runsAtRemoval);
    EXPECT_EQ(node->getRotation(), rotationAtRemoval);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->removeFromParent();
    node->release();
}

TEST_F(SchedulerTest, NodeRemovedWithoutCleanupPausesAndResumesOnReentry) {
    Node* node = addNode();
    node->retain();
    int runs = 0;
    node->schedule("t", [&](float) { ++runs; });
    runFrames(2);
    // Without clean-up the timer is kept but paused: 2 runs before, none in the 5 frames outside,
    // then 3 more after the node returns make 5.
    node->removeFromParentAndCleanup(false);
    runFrames(5);
    EXPECT_EQ(runs, 2);
    scene->addChild(node);
    runFrames(3);
    EXPECT_EQ(runs, 5);
    node->release();
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* node = Node::create();
    // No parent holds the node yet, so without this reference it would be deleted at the end of
    // the first frame.
    node->retain();
    int runs = 0;
    node->schedule("t", [&](float) { ++runs; });
    runFrames(3);
    EXPECT_EQ(runs, 0);
    scene->addChild(node);
    runFrames(3);
    EXPECT_EQ(runs, 3);
    node->release();
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoTimerBehind) {
    int runs = 0;
    {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule("t", [&](float) { ++runs; });
        // The timer is still registered at this point, so only the node's destruction can take it
        // out. If it stayed, it would belong to a deleted target.
        node->removeFromParentAndCleanup(false); // paused, not cleaned
    }
    runFrames(3); // the node is deleted at the first drain; its timer must go with it
    EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, APausedTargetSkipsItsUpdateAndTimersUntilResumedOrForgotten) {
    Scheduler scheduler;
    int target = 0;
    int updates = 0;
    int ticks = 0;
    // The pause belongs to the target, not to its entries, so it can come first and it outweighs
    // the false passed as the paused flag below.
    scheduler.pauseTarget(&target); // before anything is scheduled: the new entries wait
    scheduler.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    scheduler.schedule(
        &target, "tick", [&](float) { ++ticks; }, 0, Scheduler::kRepeatForever, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(updates + ticks, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));

    scheduler.resumeTarget(&target);
    scheduler.update(0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ticks, 1);

    scheduler.pauseTarget(&target);
    scheduler.update(0.1f);
    // The sum stays at the one update and one tick from before the pause.
    EXPECT_EQ(updates + ticks, 2) << "paused again";

    // Unscheduling all of a target forgets its pause: new entries follow their own flag.
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
    scheduler.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    scheduler.update(0.1f);
    EXPECT_EQ(updates, 2);
}

TEST_F(SchedulerTest, ADormantUpdateIsSkippedAndWakesInItsOwnPlace) {
    Scheduler scheduler;
    int targets[3] = {};
    std::string order;
    for (int i = 0; i < 3; ++i) {
        scheduler.scheduleUpdate(&targets[i], 0, false,
                                 [&order, i](float) { order += static_cast<char>('a' + i); });
    }
    scheduler.setUpdateDormant(&targets[1], true);
    scheduler.update(0.1f);
    EXPECT_EQ(order, "ac");
    scheduler.setUpdateDormant(&targets[1], false);
    scheduler.update(0.1f);
    // The second walk adds "abc": the woken entry kept its place between its neighbours and didn't
    // move to the end.
    EXPECT_EQ(order, "acabc");

    // Scheduling again after an unschedule starts awake.
    scheduler.setUpdateDormant(&targets[0], true);
    scheduler.unscheduleUpdate(&targets[0]);
    scheduler.scheduleUpdate(&targets[0], 0, false, [&order](float) { order += 'A'; });
    scheduler.update(0.1f);
    // The new entry is awake and joins behind the others of priority 0, so the third walk adds
    // "bcA".
    EXPECT_EQ(order, "acabcbcA");
}

TEST_F(SchedulerTest, DormancyFollowsAnUpdateThroughWalksJoinsAndRemovals) {
    Scheduler scheduler;
    int targets[4] = {};
    std::string order;
    // a wakes c during the frame's walk; c runs in that same walk, after a.
    scheduler.scheduleUpdate(&targets[0], 0, false, [&](float) {
        order += 'a';
        scheduler.setUpdateDormant(&targets[2], false);
    });
    scheduler.scheduleUpdate(&targets[1], 0, false, [&](float) { order += 'b'; });
    scheduler.scheduleUpdate(&targets[2], 0, false, [&](float) { order += 'c'; });
    scheduler.setUpdateDormant(&targets[2], true);
    scheduler.update(0.1f);
    EXPECT_EQ(order, "abc");

    // An update scheduled during a walk and made dormant before it joins stays
    // dormant; one removed before a dormant one leaves it dormant in its new place.
    order.clear();
    scheduler.unscheduleUpdate(&targets[0]);
    scheduler.scheduleUpdate(&targets[1], 0, false, [](float) {}); // kept as first scheduled
    scheduler.unscheduleUpdate(&targets[1]);
    scheduler.scheduleUpdate(&targets[1], 0, false, [&](float) {
        order += 'b';
        // True only on the first run after the clear, so d is added once.
        if (order.size() == 1) {
            scheduler.scheduleUpdate(&targets[3], 1, false, [&](float) { order += 'd'; });
            scheduler.setUpdateDormant(&targets[3], true);
        }
    });
    scheduler.setUpdateDormant(&targets[2], true);
    scheduler.update(0.1f); // c rests; b (scheduled again, after c now) adds d, dormant
    scheduler.update(0.1f);
    EXPECT_EQ(order, "bb");
    scheduler.setUpdateDormant(&targets[3], false);
    scheduler.setUpdateDormant(&targets[2], false);
    scheduler.update(0.1f);
    // The last walk adds "cbd": c comes before b, which was scheduled again after it, and d comes
    // last with priority 1.
    EXPECT_EQ(order, "bbcbd");
}
