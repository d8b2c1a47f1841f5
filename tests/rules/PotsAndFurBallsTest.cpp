// The five pots swallowing falling bubbles for their points, and the fur balls
// above them: how they appear, grow and go with hits and misses, and what a
// bounce on them scores.

#include "RulesFixture.h"

namespace {

using rules_testing::RulesTest;

// Opening tags by pot position. The tags do not run from left to right, as 50001 is the centre
// pot, so tests index this table with the same position they pass to swallowedAt. The tests below
// drop bubbles, send hits and misses to the pots by hand, and then read the counts, fur ball
// levels and contact records that result.
const int kOpeningsLeftToRight[] = {50002, 50003, 50001, 50004, 50005};

TEST_F(RulesTest, EachPotSwallowsWhatFallsIntoItsOpeningForItsPoints) {
    // In the same left to right order as the tags, with the highest value in the centre.
    const int points[] = {200, 500, 1000, 500, 200};
    ASSERT_NE(pots, nullptr);
    for (int position = 0; position < BasePot::kPotCount; ++position) {
        SCOPED_TRACE(position);
        const engine::Node* pot = board->getChildByTag(kOpeningsLeftToRight[position]);
        ASSERT_NE(pot, nullptr);
        // Kept, because its body and parent are read after the pot has taken it out of play.
        Bubbles* falling =
            keep(dropAt("R", engine::Vec2(pot->getPositionX(), pot->getPositionY() + 120)));
        // Up to three seconds of fall, ending as soon as this pot has counted the bubble.
        for (int frame = 0; frame < 180 && pots->swallowedAt(position) == 0; ++frame) {
            frames(1);
        }
        EXPECT_EQ(pots->swallowedAt(position), 1);
        // Ten frames are about 0.17 s, enough to cover the 0.1 s delay before removal.
        frames(10);
        EXPECT_EQ(falling->GetBody(), nullptr) << "taken out of play 0.1 s after it is swallowed";
        EXPECT_EQ(falling->getParent(), nullptr);
    }
    // Checked again after all five drops, since a later bubble could have been added to an earlier
    // pot's count.
    for (int position = 0; position < BasePot::kPotCount; ++position) {
        EXPECT_EQ(pots->swallowedAt(position), 1) << "no pot counted another's bubble";
        EXPECT_EQ(BasePot::pointsForOpening(kOpeningsLeftToRight[position]), points[position]);
    }
    EXPECT_EQ(pots->playTubeBall(50011), 0) << "a rim is no opening";
}

TEST_F(RulesTest, FurBallsAppearOnHitsAndRedOnesGoFirstOnMisses) {
    pots->addMaoQiu();
    int count = 0;
    for (int slot = 0; slot < BasePot::kFurBallSlots; ++slot) {
        // The slot a hit fills is not assumed, so all of them are searched.
        if (BulbDown* furBall = pots->furBallAt(slot)) {
            ++count;
            EXPECT_EQ(furBall->getlevel(), 1);
            EXPECT_EQ(furBall->getHolder()->getPosition(), BulbDown::slotPosition(slot));
        }
    }
    EXPECT_EQ(count, 1) << "the first hit makes one blue fur ball";
    // Starts at 1 because the first hit has already filled one slot.
    for (int hit = 1; hit < BasePot::kFurBallSlots; ++hit) {
        pots->addMaoQiu();
    }
    for (int slot = 0; slot < BasePot::kFurBallSlots; ++slot) {
        ASSERT_NE(pots->furBallAt(slot), nullptr) << "six hits fill every slot";
    }
    // Full: further hits grow blue ones (now and then straight to red), then yellow ones.
    for (int hit = 0; hit < 200; ++hit) {
        // Levels run from 1, blue, through 2, yellow, to 3, red. Six blue balls need at most
        // twelve steps to become red, so 200 hits are ample whatever order is picked.
        pots->addMaoQiu();
    }
    for (int slot = 0; slot < BasePot::kFurBallSlots; ++slot) {
        EXPECT_EQ(pots->furBallAt(slot)->getlevel(), 3);
    }
    pots->addMaoQiu(); // all red: nothing changes
    for (int slot = 0; slot < BasePot::kFurBallSlots; ++slot) {
        EXPECT_EQ(pots->furBallAt(slot)->getlevel(), 3);
    }

    // A miss takes a red one before any other.
    pots->furBallAt(0)->setlevel(1);
    // Slots 0 and 1 are now blue and yellow, which leaves four red ones in the other slots.
    pots->furBallAt(1)->setlevel(2);
    pots->deleteMaoQiu();
    EXPECT_NE(pots->furBallAt(0), nullptr);
    EXPECT_NE(pots->furBallAt(1), nullptr);
    int red = 0;
    for (int slot = 2; slot < BasePot::kFurBallSlots; ++slot) {
        red += pots->furBallAt(slot) != nullptr ? 1 : 0;
    }
    // One of the four is gone. Which one is left open, so they are counted rather than looked up
    // by slot.
    EXPECT_EQ(red, 3);
}

TEST_F(RulesTest, FurBallLevelsChangeTheirPicture) {
    pots->addMaoQiu();
    BulbDown* furBall = nullptr;
    for (int slot = 0; slot < BasePot::kFurBallSlots && furBall == nullptr; ++slot) {
        furBall = pots->furBallAt(slot);
    }
    ASSERT_NE(furBall, nullptr);
    EXPECT_EQ(furBall->lastMovement(), "zb_maoqiu_lan_Add");
    furBall->addLevel();
    EXPECT_EQ(furBall->getlevel(), 2);
    EXPECT_EQ(furBall->lastMovement(), "zb_maoqiu_huang_Add");
    // Goes to red directly, and ends on a different movement name from the plain "_Add" of the
    // other two levels.
    furBall->changeToHong();
    EXPECT_EQ(furBall->getlevel(), 3);
    EXPECT_EQ(furBall->lastMovement(), "zb_maoqiu_hong_Add02");
    furBall->addLevel();
    EXPECT_EQ(furBall->getlevel(), 3);
    EXPECT_EQ(furBall->lastMovement(), "zb_maoqiu_hong_Add02") << "red stays red";
}

TEST_F(RulesTest, BouncesOnFurBallsScoreByLevelComboAndCount) {
    struct Case {
        int level;
        int combo;
        std::vector<int> bounces; ///< points of the first, second ... bounce
    };
    // In each row the bounces pay 1, 2, 3 and 8 times a base value. The base depends on level and
    // combo: at level 1 it is 10 with combo 2 and 25 with combo 5, and at level 3 it doubles from
    // 50 to 100 between combo 4 and combo 5.
    const Case cases[] = {
        {1, 2, {10, 20, 30, 80}},    {1, 5, {25, 50, 75, 200}},    {2, 0, {25, 50, 75, 200}},
        {3, 4, {50, 100, 150, 400}}, {3, 5, {100, 200, 300, 800}},
    };
    pots->addMaoQiu();
    pots->addMaoQiu();
    std::vector<BulbDown*> furBalls;
    for (int slot = 0; slot < BasePot::kFurBallSlots; ++slot) {
        if (pots->furBallAt(slot) != nullptr) {
            furBalls.push_back(pots->furBallAt(slot));
        }
    }
    ASSERT_EQ(furBalls.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " combo " << c.combo);
        rules->setComboCount(c.combo);
        for (BulbDown* furBall : furBalls) {
            furBall->setlevel(c.level);
        }
        // A new bubble for each case, because the bounce count stays with the bubble and would
        // carry over.
        Bubbles* bubble = keep(dropAt("R", engine::Vec2(360, 800)));
        for (size_t bounce = 0; bounce < c.bounces.size(); ++bounce) {
            // Alternate fur balls: the count is the bubble's, whichever it bounced on.
            EXPECT_EQ(furBalls[bounce % 2]->addScore(bubble), c.bounces[bounce]);
        }
        EXPECT_EQ(bubble->getNum(), static_cast<int>(c.bounces.size()));
    }
}

TEST_F(RulesTest, BubbleDroppedOnAFurBallBouncesAndOnlyTheFirstTouchOfAStepScores) {
    // Fills every slot, so that slots 0 and 1 are sure to hold a fur ball.
    for (int hit = 0; hit < BasePot::kFurBallSlots; ++hit) {
        pots->addMaoQiu();
    }
    const engine::Vec2 slot0 = BulbDown::slotPosition(0);
    const engine::Vec2 slot1 = BulbDown::slotPosition(1);
    // Both bubbles start 80 above their fur ball and at rest, so they can land in the same step.
    Bubbles* first = keep(dropAt("R", engine::Vec2(slot0.x, slot0.y + 80)));
    Bubbles* second = keep(dropAt("B", engine::Vec2(slot1.x, slot1.y + 80)));
    for (int frame = 0; frame < 60 && listener->furBallContacts.size() < 2; ++frame) {
        // Steps the physics alone. Running whole frames would let the rules use up the contact
        // records before they can be counted here.
        world->Step(kFrame, 12, 1);
        if (listener->furBallContacts.size() == 1) {
            listener->furBallContacts.clear(); // wait for a step in which both touch
        }
    }
    ASSERT_EQ(listener->furBallContacts.size(), 2u) << "both bubbles dropped the same height";
    rules->update(kFrame);
    // Two touches were recorded in one step but only one scored, and the list is emptied all the
    // same. Which bubble scored is left open.
    EXPECT_EQ(first->getNum() + second->getNum(), 1);
    EXPECT_TRUE(listener->furBallContacts.empty());
    ASSERT_NE(first->GetBody(), nullptr);
    frames(10);
    EXPECT_GT(first->GetBody()->GetLinearVelocity().y + second->GetBody()->GetLinearVelocity().y,
              0.0f)
        << "they bounced";
}

TEST_F(RulesTest, FurBallTakenAwayLeavesNoRecordNamingIt) {
    pots->addMaoQiu();
    BulbDown* furBall = nullptr;
    for (int slot = 0; slot < BasePot::kFurBallSlots && furBall == nullptr; ++slot) {
        furBall = pots->furBallAt(slot);
    }
    ASSERT_NE(furBall, nullptr);
    const engine::Vec2 at = furBall->getHolder()->getPosition();
    // Far enough away that it does not touch the fur ball by itself; the records below are made by
    // hand.
    Bubbles* bubble = keep(dropAt("R", engine::Vec2(at.x + 300, at.y + 300)));
    // Fetched while the fur ball still has its body, as the body is gone after the miss.
    b2Fixture* furFixture = furBall->getBody()->GetFixtureList();
    b2Fixture* bubbleFixture = bubble->GetBody()->GetFixtureList();
    // A touch of another bubble first, then the fur ball's: a check of the first record alone
    // would keep the second.
    Bubbles* other = keep(dropAt("B", engine::Vec2(at.x + 400, at.y + 300)));
    listener->furBallContacts.push_back(Contact{other->GetBody()->GetFixtureList(), bubbleFixture});
    listener->furBallContacts.push_back(Contact{furFixture, bubbleFixture});
    listener->contacts.push_back(Contact{furFixture, bubbleFixture});
    // There is only one fur ball, so the miss has to take this one.
    pots->deleteMaoQiu();
    ASSERT_EQ(listener->furBallContacts.size(), 1u);
    // Only the pointer value is compared; the fixture went with its body and must not be read. The
    // surviving record shares the bubble's fixture, so records are dropped for naming the fur
    // ball, not the bubble.
    EXPECT_NE(listener->furBallContacts.front().fixtureA, furFixture);
    EXPECT_TRUE(listener->contacts.empty());
    EXPECT_EQ(furBall->getBody(), nullptr);
    // Removes the last record made by hand, so teardown starts with none that names these
    // fixtures.
    listener->furBallContacts.clear();
}

} // namespace
