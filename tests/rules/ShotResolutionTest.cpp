// A shot from its first touch to the next turn: the landing cell taken at the
// touch, the group that bursts one bubble after another, the bubbles that lose
// their hold, and the order in which the queues are drained.

#include "RulesFixture.h"

namespace {

using rules_testing::RulesTest;

// Even rows hold eleven cells and odd rows ten, shifted half a cell to the right, so the two cells
// under a bubble depend on the parity of its row. Under (0, 5) they are (1, 4) and (1, 5), while
// under (1, 9) they are (2, 9) and (2, 10). The sign of the sideways offset chooses between the
// two.
TEST_F(RulesTest, ShotLandsInTheCellNearestItsPointOfTouch) {
    struct Case {
        const char* name;
        std::vector<const char*> field;
        RowCol target;   ///< the bubble the shot flies into (or, for the ceiling, the column)
        float sideways;  ///< offset of the shot from the target's centre
        RowCol expected; ///< where the shot's bubble is fixed
    };
    // The wall cases pin the edges. Under (0, 0) a shot from the left would belong in column -1,
    // which does not exist, so it lands in (1, 0). Under (1, 9), the last cell of an odd row, the
    // right-hand choice is (2, 10), a column that only even rows have.
    const Case cases[] = {
        {"left of centre", {". . . . . Y"}, {0, 5}, -20, {1, 4}},
        {"right of centre", {". . . . . Y"}, {0, 5}, 20, {1, 5}},
        {"left wall, odd row shifted right", {"Y"}, {0, 0}, -20, {1, 0}},
        {"right wall of an odd row",
         {"Y Y Y Y Y Y Y Y Y Y Y", ". . . . . . . . . Y"},
         {1, 9},
         20,
         {2, 10}},
        {"below an odd row", {"Y Y Y Y Y Y Y Y Y Y Y", ". . . . . . . . . Y"}, {1, 9}, -20, {2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearField();
        layField(c.field);
        // The pointer goes through keep because the shot is examined after it has left play. The
        // bubble found in the grid is a different object, made when the shot is fixed.
        Bubbles* shotBubble =
            keep(shotInto("R", board->getBubble(c.target.row, c.target.col), c.sideways));
        frames(2);
        const Bubbles* landed = board->getBubble(c.expected.row, c.expected.col);
        // A failed ASSERT ends the whole test, not just this case, because the next line would
        // otherwise dereference a null bubble.
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(landed->getType().key, "R");
        EXPECT_EQ(shotBubble->getParent(), nullptr) << "the shot leaves play when it lands";
        EXPECT_EQ(shotBubble->GetBody(), nullptr);
    }
}

TEST_F(RulesTest, ShotWhoseTouchEndsBeforeTheRulesRunStillLands) {
    // At a long frame the world steps more than once: a shot can touch the field and
    // bounce off a wall before the rules look, and used to fly on hidden for good.
    layField({". . . . . Y"});
    Bubbles* flying = keep(shotInto("R", board->getBubble(0, 5), 20));
    // Stepping the world directly leaves the rules out, so the collision flag can only come from
    // the contact callbacks. The loop stops at the first touch and gives up after four steps.
    for (int step = 0; step < 4 && !flying->getIsCollision(); ++step) {
        world->Step(1.0f / 60.0f, 8, 3);
    }
    ASSERT_TRUE(flying->getIsCollision()) << "the shot touched the field";
    const b2Vec2 at = flying->GetBody()->GetPosition();
    // Smaller y is lower on the screen, so this puts the shot 200 pixels below the field. Moving
    // the body does not itself end the touch; Box2D notices the separation in the next Step.
    flying->GetBody()->SetTransform(b2Vec2(at.x, at.y - 200.0f / kPixelsPerMetre), 0.0f);
    world->Step(1.0f / 60.0f, 8, 3); // the touch ends here
    frames(2);
    // The expected cell is the one beside the old point of touch, right of centre under (0, 5). A
    // cell worked out from the shot's position at the time the rules run would be far below it.
    const Bubbles* landed = board->getBubble(1, 5);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getType().key, "R");
    EXPECT_EQ(flying->getParent(), nullptr) << "the shot leaves play when it lands";
}

TEST_F(RulesTest, ShotTouchingTheBubbleWaitingInTheLauncherFliesOn) {
    struct Case {
        const char* name;
        engine::Vec2 from; ///< start, relative to the waiting bubble's centre
        engine::Vec2 heading;
    };
    // The first shot starts 60 pixels to the left and passes 10 pixels above the centre, a
    // glancing touch. The second starts at (80, 40) and moves by (-2, -1), so after forty such
    // steps it would be at (0, 0), the exact centre.
    const Case cases[] = {
        {"brushing it from the side", {-60, 10}, {1, 0}},
        {"coming back down onto it", {80, 40}, {-2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearField();
        layField({"Y Y Y Y Y Y Y Y Y Y Y"});
        Bubbles* next = keep(board->getNextBubble());
        ASSERT_NE(next, nullptr);
        const b2Vec2 at = next->GetBody()->GetPosition();
        const engine::Vec2 centre(at.x * kPixelsPerMetre, at.y * kPixelsPerMetre);
        Bubbles* flying = keep(shot("R", centre + c.from, c.heading.x, c.heading.y));
        frames(4);
        const b2Vec2 velocity = flying->GetBody()->GetLinearVelocity();
        // This is the cross product of the velocity and the original heading, which is zero while
        // the two are parallel. Any other value proves that the shot was deflected, so the checks
        // below really do follow a touch.
        EXPECT_NE(velocity.x * c.heading.y - velocity.y * c.heading.x, 0.0f)
            << "it bounced off the waiting bubble";
        EXPECT_FALSE(flying->getIsCollision()) << "the launcher is nothing to land on";
        EXPECT_TRUE(flying->getIsShootBubble()) << "still held at its speed";
        EXPECT_NEAR(velocity.Length(), 50.0f, 0.01f);
        EXPECT_TRUE(flying->getIsReadyShow());
        EXPECT_FALSE(next->getIsCollision());
        EXPECT_EQ(next->getParent(), board) << "the waiting bubble stays";
        // The shot is still flying at this point, so it is taken out before the next case fires
        // its own.
        flying->removeBubble2();
    }
}

TEST_F(RulesTest, FieldHangingIntoTheLauncherLeavesItsBubblesThere) {
    // Taken into the grid, a waiting bubble left the launcher unable ever to fire again.
    layField({"Y Y Y Y Y Y Y Y Y Y Y"});
    Bubbles* field = board->getBubble(0, 5);
    ASSERT_NE(field, nullptr);
    // Both launcher bubbles are tried in turn, the one about to be shot and the one after it, with
    // the same field bubble moved from one to the other.
    for (Bubbles* waiting : {keep(board->getShooterBubble()), keep(board->getNextBubble())}) {
        ASSERT_NE(waiting, nullptr);
        const b2Vec2 at = waiting->GetBody()->GetPosition();
        // Only the body moves, to a place 45 pixels right of the waiting bubble and at the same
        // height. The field bubble still belongs to cell (0, 5), so the touch looks like one
        // between a grid bubble and a loose one.
        field->GetBody()->SetTransform(b2Vec2(at.x + 45.0f / kPixelsPerMetre, at.y), 0.0f);
        frames(3);
        EXPECT_EQ(waiting->getRowIndex(), -1) << "it stays out of the grid";
        EXPECT_FALSE(waiting->getIsCollision());
        EXPECT_TRUE(waiting->getIsReadyShow());
    }
    EXPECT_EQ(board->getShooterBubble()->getRowIndex(), -1);
    EXPECT_NE(board->getNextBubble(), nullptr);
}

TEST_F(RulesTest, ShotReachingTheCeilingLandsInTheTopRow) {
    // The only bubble is at (0, 0), far from column 5, so the shot has nothing but the ceiling to
    // touch.
    layField({"Y"});
    const engine::Vec2 below = centreOf(0, 5);
    shot("R", engine::Vec2(below.x, below.y - 40));
    frames(3);
    ASSERT_NE(board->getBubble(0, 5), nullptr);
    EXPECT_EQ(board->getBubble(0, 5)->getType().key, "R");
}

TEST_F(RulesTest, GroupOfThreeBurstsOneAfterAnotherAndOnlyUnsupportedBubblesFall) {
    // The Y at (1, 0) hangs from the two reds and (2, 0) hangs from (1, 0), so both lose their
    // hold with the group. The B at (1, 5) touches (0, 5) and (0, 6), which remain.
    layField({"R R B B B B B B B B B", "Y . . . . B", "Y"});
    Bubbles* hanging1 = keep(board->getBubble(1, 0));
    Bubbles* hanging2 = keep(board->getBubble(2, 0));
    Bubbles* held = keep(board->getBubble(1, 5));
    Bubbles* first = keep(board->getBubble(0, 1));
    Bubbles* second = keep(board->getBubble(0, 0));
    // A red shot fixed at (1, 1) joins (0, 1) and (0, 0).
    board->setLandingCell({1.0f, 1.0f});
    Bubbles* fixed = keep(rules->fixationNewBubble(
        NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey("R"), RowCol{1, 1}));
    const int comboBefore = rules->getComboCount();
    rules->execClearBubble(fixed);
    // The fall check must come after the group has been cleared, because it is the emptied cells
    // that leave (1, 0) and (2, 0) without a hold.
    rules->FallBubble(rules->checkFallBubble());

    EXPECT_EQ(rules->getComboCount(), comboBefore + 1);
    EXPECT_EQ(fixed->getIRemoveIndex(), 1);
    EXPECT_EQ(first->getIRemoveIndex(), 2);
    EXPECT_EQ(second->getIRemoveIndex(), 3);
    // The grid is already empty of the group and of the fallen bubbles here, although no burst has
    // played yet. Cells free up at once; only the bursts are spread over time.
    EXPECT_EQ(field(3), (std::vector<std::string>{". . B B B B B B B B B", ". . . . . B . . . .",
                                                  ". . . . . . . . . . ."}));
    EXPECT_TRUE(hanging1->getIsfall());
    EXPECT_TRUE(hanging2->getIsfall());
    EXPECT_FALSE(held->getIsfall());
    EXPECT_FALSE(held->getIsRemoving());

    // Bursts land at 0.07, 0.14 and 0.21 s, in flood-fill order.
    struct Moment {
        float time;
        bool fixedBurst, firstBurst, secondBurst;
    };
    // A burst comes at 0.07 s times the remove index. The first check is before them all and each
    // later one is 0.03 s after a burst, so rounding to whole frames cannot carry a check past the
    // next burst.
    const Moment moments[] = {{0.05f, false, false, false},
                              {0.10f, true, false, false},
                              {0.17f, true, true, false},
                              {0.24f, true, true, true}};
    float now = 0;
    for (const Moment& m : moments) {
        // Each wait is the gap since the previous moment, less half a frame so that rounding in
        // the sum does not add a frame.
        seconds(m.time - now - kFrame / 2);
        now = m.time;
        SCOPED_TRACE(m.time);
        EXPECT_EQ(fixed->getIsRemoveBack(), m.fixedBurst);
        EXPECT_EQ(first->getIsRemoveBack(), m.firstBurst);
        EXPECT_EQ(second->getIsRemoveBack(), m.secondBurst);
    }
}

TEST_F(RulesTest, ShotBesideOneAlikeBubbleBurstsNothingAndEndsTheCombo) {
    layField({"R B B B B B B B B B B"});
    // The combo starts above zero so that the reset can be seen.
    rules->setComboCount(3);
    board->setLandingCell({1.0f, 0.0f});
    Bubbles* fixed = rules->fixationNewBubble(
        NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey("R"), RowCol{1, 0});
    // The red at (1, 0) touches only the red at (0, 0), a group of two, which is one short of the
    // three that burst.
    rules->execClearBubble(fixed);
    EXPECT_EQ(rules->getComboCount(), 0);
    EXPECT_EQ(field(2)[0], "R B B B B B B B B B B");
    EXPECT_EQ(field(2)[1], "R . . . . . . . . .");
}

TEST_F(RulesTest, WithTheTopRowGoneEveryBubbleFallsAndHardOnesBurstInPlace) {
    layField({".", "R ROCK", "B AIR"});
    const std::vector<RowCol> falling = rules->checkFallBubble();
    EXPECT_EQ(falling, (std::vector<RowCol>{{1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    // checkFallBubble only reports cells. The bubbles are still in the grid, so they can be looked
    // up here, but this must happen before FallBubble takes them out.
    Bubbles* rock = keep(board->getBubble(1, 1));
    Bubbles* air = keep(board->getBubble(2, 1));
    Bubbles* red = keep(board->getBubble(1, 0));
    rules->FallBubble(falling);
    EXPECT_TRUE(red->getIsfall());
    EXPECT_FALSE(rock->getIsfall());
    EXPECT_TRUE(rock->getIsWaitRemove()) << "a rock bursts where it hangs";
    EXPECT_TRUE(air->getIsWaitRemove());
    EXPECT_TRUE(rules->checkFallBubble().empty());
}

TEST_F(RulesTest, LightningThatLosesItsHoldClearsItsRowAndTheFallIsAskedAgain) {
    // Row by row, the loose cells are (1, 0), the bolt at (1, 3), (1, 5) and (2, 7). The bubble at
    // (1, 5) comes after the bolt, so it is cleared with the row instead of falling.
    layField({"B", "B . . BOLT . R", ". . . . . . . Y"});
    Bubbles* besideBolt = keep(board->getBubble(1, 5));
    Bubbles* below = keep(board->getBubble(2, 7));
    rules->removeBubble(board->getBubble(0, 0)); // the top row goes: everything is loose
    rules->FallBubble(rules->checkFallBubble());
    EXPECT_TRUE(besideBolt->getIsWaitRemove()) << "cleared with the lightning's row";
    EXPECT_FALSE(besideBolt->getIsfall());
    EXPECT_TRUE(below->getIsfall()) << "dropped by the second fall pass";
    EXPECT_EQ(field(3), (std::vector<std::string>{". . . . . . . . . . .", ". . . . . . . . . .",
                                                  ". . . . . . . . . . ."}));
}

TEST_F(RulesTest, LightningWithoutABodyInTheFallSetDoesNotAskForEver) {
    layField({".", ". . BOLT"});
    Bubbles* bolt = keep(board->getBubble(1, 2));
    bolt->concealBody();
    ASSERT_EQ(bolt->GetBody(), nullptr);
    rules->FallBubble(rules->checkFallBubble()); // used to recurse until the stack ran out
    // The cell must be emptied even though the bolt has no body, because a bolt left in the grid
    // would be reported as loose by every new fall check.
    EXPECT_EQ(board->getBubble(1, 2), nullptr);
}

TEST_F(RulesTest, FrameInWhichABlackHoleSwallowedLeavesOtherTouchesForTheNext) {
    layField({"B HOLE B B B B B B B B B"});
    Bubbles* hole = keep(board->getBubble(0, 1));
    Bubbles* a = board->getBubble(0, 3);
    Bubbles* b = board->getBubble(0, 4);
    Bubbles* flying = keep(shotInto("R", hole));
    // A record of another pair waits in the ordinary queue.
    const Contact waiting{a->GetBody()->GetFixtureList(), b->GetBody()->GetFixtureList()};
    // The record joins two field bubbles and no shot, so it changes nothing in the field; it only
    // shows whether the ordinary queue was drained in that frame.
    listener->contacts.push_back(waiting);
    frames(1);
    EXPECT_EQ(hole->getLefe(), 2);
    EXPECT_EQ(flying->getParent(), nullptr) << "the black hole swallowed the shot";
    EXPECT_EQ(board->getBubble(1, 1), nullptr) << "the shot never entered the grid";
    ASSERT_EQ(listener->contacts.size(), 1u);
    EXPECT_TRUE(listener->contacts.front() == waiting);
    frames(1);
    EXPECT_TRUE(listener->contacts.empty());
}

TEST_F(RulesTest, ShotTakenByOneConsumerIsNotTakenAgainByTheNext) {
    // The shot touches a lightning bubble and a black hole in one step: lightning
    // takes it first, so the black hole must not count a hit from a shot gone.
    layField({"B HOLE B B B B B B B B B", ". . . . B B", ". . . . . BOLT"});
    Bubbles* hole = keep(board->getBubble(0, 1));
    Bubbles* bolt = keep(board->getBubble(2, 5));
    Bubbles* flying = keep(shotInto("R", bolt));
    world->Step(kFrame, 12, 1);
    ASSERT_FALSE(listener->lightningContacts.empty());
    // The hole at (0, 1) is too far from the bolt at (2, 5) for one shot to touch both, so the
    // second record is made by hand. It must be added before the update, while the shot still has
    // a body.
    listener->blackHoleContacts.push_back(
        Contact{flying->GetBody()->GetFixtureList(), hole->GetBody()->GetFixtureList()});
    rules->update(kFrame);
    EXPECT_TRUE(bolt->getIsWaitRemove()) << "the lightning took the shot";
    // Three is the count of a hole that has not been hit.
    EXPECT_EQ(hole->getLefe(), 3);
    EXPECT_TRUE(listener->blackHoleContacts.empty());
    EXPECT_TRUE(listener->lightningContacts.empty());
}

TEST_F(RulesTest, ShotTouchingTwoBubblesInOneStepLandsOnce) {
    // Removing the shot ends its second touch while the ordinary queue is walked.
    layField({"B B B B B B B B B B B", "Y . . . Y Y"});
    const engine::Vec2 left = centreOf(1, 4);
    const engine::Vec2 right = centreOf(1, 5);
    // The shot starts midway between the two neighbours and 50 pixels below them, so it reaches
    // both in the same step.
    Bubbles* flying = shot("R", engine::Vec2((left.x + right.x) / 2, left.y - 50));
    world->Step(kFrame, 12, 1);
    ASSERT_EQ(listener->contacts.size(), 2u);
    ASSERT_TRUE(flying->getIsCollision());
    rules->update(kFrame);
    EXPECT_TRUE(listener->contacts.empty());
    int reds = 0;
    // Two reds would mean that each touch had fixed a bubble, and none would mean that the shot
    // was lost.
    for (const Bubbles* bubble : board->getBubbleList()) {
        reds += bubble->getType().key == "R" ? 1 : 0;
    }
    EXPECT_EQ(reds, 1);
}

TEST_F(RulesTest, DestroyingABodyForgetsEveryRecordNamingIt) {
    layField({"R B Y"});
    Bubbles* red = keep(board->getBubble(0, 0));
    b2Fixture* redFixture = red->GetBody()->GetFixtureList();
    b2Fixture* blue = board->getBubble(0, 1)->GetBody()->GetFixtureList();
    b2Fixture* yellow = board->getBubble(0, 2)->GetBody()->GetFixtureList();
    // The list is written out by hand, so a queue added to the listener is checked only once it is
    // named here too.
    ContactQueue* queues[] = {
        &listener->contacts,          &listener->gatherContacts,    &listener->gemContacts,
        &listener->lightningContacts, &listener->fireBallContacts,  &listener->bombContacts,
        &listener->airContacts,       &listener->blackHoleContacts, &listener->rainbowContacts,
        &listener->furBallContacts,   &listener->wallContacts,      &listener->jarContacts};
    for (ContactQueue* queue : queues) {
        // The doomed fixture stands first in one record and second in another, since a touch may
        // name its pair in either order. The record between them names only surviving fixtures and
        // has to stay.
        queue->push_back(Contact{redFixture, blue});
        queue->push_back(Contact{blue, yellow});
        queue->push_back(Contact{yellow, redFixture});
    }
    // From here on redFixture points to a destroyed fixture, so the checks compare only the blue
    // and yellow ones.
    red->removeBody();
    for (ContactQueue* queue : queues) {
        ASSERT_EQ(queue->size(), 1u);
        EXPECT_TRUE(queue->front() == (Contact{blue, yellow}));
        // These touches never happened, so they are cleared before the rules could act on them.
        queue->clear();
    }
}

} // namespace
