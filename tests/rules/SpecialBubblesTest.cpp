// What each special bubble does to a shot and to the field: air, lightning,
// black holes, gems, rocks and clouds in the field; fire balls, bombs and
// rainbows as shots.

#include "RulesFixture.h"

namespace {

using rules_testing::RulesTest;

// Even rows hold 11 cells and odd rows 10. Both strings are laid by layField and also compared
// with field(), which joins keys with single spaces, so the spacing must stay exactly like this.
const char* const kFullRow = "B B B B B B B B B B B";
const char* const kFullOddRow = "B B B B B B B B B B";

/// Its burst has been started (or has already happened).
bool bursting(const Bubbles* bubble) {
    // Reads flags on the bubble itself, so a bubble that may already have left the board has to be
    // held with keep() before it is asked.
    return bubble->getIsWaitRemove() || bubble->getIsRemoveBack();
}

// shotInto starts the shot 52 units below the target at 50 m/s. One frame of 1/60 s covers about
// 27 units, enough to touch, which is why a single frame decides the test.
TEST_F(RulesTest, ShotPassesThroughAnAirBubbleAndBurstsIt) {
    layField({kFullRow, ". . . AIR"});
    Bubbles* air = keep(board->getBubble(1, 3));
    Bubbles* flying = keep(shotInto("R", air));
    frames(1);
    EXPECT_TRUE(bursting(air));
    EXPECT_EQ(board->getBubble(1, 3), nullptr);
    EXPECT_FALSE(flying->getIsCollision()) << "the shot flies on";
    ASSERT_NE(flying->GetBody(), nullptr);
    // The shot was fired straight up, so any sideways speed now would have come from the contact.
    EXPECT_NEAR(flying->GetBody()->GetLinearVelocity().x, 0.0f, 1e-3f) << "not deflected";
}

TEST_F(RulesTest, ShotIntoALightningBubbleClearsItsRowAndNeverEntersTheGrid) {
    layField({kFullRow, "B . . BOLT . B . . . Y"});
    Bubbles* flying = keep(shotInto("R", board->getBubble(1, 3)));
    frames(1);
    // Row 2 is compared too, because a shot that had been fixed on touching the lightning bubble
    // would show up there.
    EXPECT_EQ(field(3),
              (std::vector<std::string>{kFullRow, ". . . . . . . . . .", ". . . . . . . . . . ."}));
    EXPECT_TRUE(bursting(flying));
}

TEST_F(RulesTest, ShotFixedBesideALightningBubbleClearsThatRowAtOnce) {
    layField({kFullRow, "Y . . BOLT . . . . . Y"});
    // Fixing by hand needs no flight. (2, 3) touches (1, 2) and (1, 3), so the new bubble lies
    // against the BOLT, and the row must be empty before any frame runs.
    rules->fixationNewBubble(typeOf("R"), RowCol{2, 3});
    EXPECT_EQ(field(3)[1], ". . . . . . . . . .");
    EXPECT_EQ(field(3)[2], ". . . R . . . . . . .");
}

TEST_F(RulesTest, BlackHoleSwallowsTwoShotsAndBurstsOnTheThird) {
    layField({"B B B B B HOLE B B B B B"});
    Bubbles* hole = keep(board->getBubble(0, 5));
    // Count read after each hit: it drops to 2, then 1, and the third hit bursts the hole without
    // lowering it further.
    const int lives[] = {2, 1, 1};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        Bubbles* flying = keep(shotInto("R", hole));
        frames(1);
        EXPECT_EQ(flying->getParent(), nullptr) << "swallowed";
        EXPECT_EQ(hole->getLefe(), lives[hit]);
        // (1, 4) and (1, 5) are the two cells under (0, 5), where a shot that was fixed instead of
        // swallowed would sit.
        EXPECT_EQ(board->getBubble(1, 4), nullptr);
        EXPECT_EQ(board->getBubble(1, 5), nullptr);
    }
    EXPECT_TRUE(bursting(hole)) << "the third shot bursts it";
    EXPECT_EQ(board->getBubble(0, 5), nullptr);
}

TEST_F(RulesTest, GemHitByItsOwnColourBlastsItsNeighboursAndOtherColoursRecolourIt) {
    struct Case {
        const char* shot;
        std::vector<std::string> after;
        int gemColour; ///< -1 when the gem is gone
    };
    // The gem at (1, 3) touches (0, 3), (0, 4), (1, 2), (1, 4), (2, 3) and (2, 4). Hence the two
    // holes in row 0 of the first result.
    const Case cases[] = {
        // R has colour number 1, the gem's colour: gem and its six neighbours go.
        {"R", {"B B B . . B B B B B B", ". . . . . . . . . .", ". . . . . . . . . . ."}, -1},
        // Y (3) recolours the gem and is fixed where it touched.
        {"Y", {kFullRow, ". . B GEM B . . . . .", ". . . Y . . . . . . ."}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        clearField();
        layField({kFullRow, ". . B GEM:1 B"});
        Bubbles* gem = keep(board->getBubble(1, 3));
        // Twenty units left of the gem's centre makes the shot settle in (2, 3), the left one of
        // the two cells below it, not in (2, 4).
        Bubbles* flying = keep(shotInto(c.shot, gem, -20));
        frames(1);
        EXPECT_EQ(flying->GetBody(), nullptr);
        EXPECT_EQ(field(3), c.after);
        if (c.gemColour >= 0) {
            // field() prints a gem as plain GEM whatever its colour, so the recolouring has to be
            // checked on the bubble.
            EXPECT_EQ(gem->getType().C, c.gemColour);
        } else {
            EXPECT_TRUE(bursting(gem));
        }
    }
}

TEST_F(RulesTest, BubbleFixedBesideTwoGemsHitsTheSecondAndALoneGemIsLeftAlone) {
    layField({kFullRow, ". . . GEM:1 GEM:2 . . . GEM:2"});
    Bubbles* first = board->getBubble(1, 3);
    Bubbles* second = board->getBubble(1, 4);
    Bubbles* lone = board->getBubble(1, 8);
    // (1, 4) is the first gem beside (2, 4); the gem beside it, (1, 3), takes the colour.
    Bubbles* beside = rules->fixationNewBubble(typeOf("Y"), RowCol{2, 4});
    // Called by hand, as no frame runs here. The fixed Y has colour number 3, so the gem that is
    // hit changes from 1 to 3 while the other keeps its 2.
    rules->specials().checkGroundGem(beside);
    EXPECT_EQ(second->getType().C, 2);
    EXPECT_EQ(first->getType().C, 3);
    Bubbles* besideLone = rules->fixationNewBubble(typeOf("Y"), RowCol{2, 9});
    rules->specials().checkGroundGem(besideLone);
    // (2, 9) touches the gem at (1, 8), but that gem has no second gem beside it to pass the
    // colour to.
    EXPECT_EQ(lone->getType().C, 2);
}

TEST_F(RulesTest, BombBlastsTheCellsAroundItsLandingButNotGems) {
    layField({"Y Y Y Y Y Y Y Y Y Y Y", ". . . B GEM:5", ". . . . . . . . . . ."});
    // Twenty units right of (1, 3) steers the landing to (2, 4), which touches both the B and the
    // gem. Row 0 is out of reach of the blast and still holds the gem up.
    Bubbles* bomb = keep(shotInto("R", board->getBubble(1, 3), 20));
    bomb->changeToZhaDan();
    frames(1);
    // It landed at (2, 4): of its neighbours (1, 3) goes and the gem at (1, 4) stays.
    EXPECT_EQ(field(3), (std::vector<std::string>{"Y Y Y Y Y Y Y Y Y Y Y", ". . . . GEM . . . . .",
                                                  ". . . . . . . . . . ."}));
    EXPECT_EQ(bomb->GetBody(), nullptr);
}

TEST_F(RulesTest, BombOrRainbowReachingTheCeilingBurstsThereAndRemovesNothing) {
    for (const bool bomb : {true, false}) {
        SCOPED_TRACE(bomb ? "bomb" : "rainbow");
        clearField();
        layField({"Y Y Y . . . . . Y Y Y"});
        const engine::Vec2 below = centreOf(0, 5);
        // Column 5 lies in the gap of row 0, so the shot meets no bubble. Starting 40 units below
        // the row and rising about 27 a frame, it reaches the ceiling within the three frames.
        Bubbles* special = keep(shot("R", engine::Vec2(below.x, below.y - 40)));
        if (bomb) {
            special->changeToZhaDan();
        } else {
            special->changeToCaiQiu();
        }
        frames(3);
        EXPECT_EQ(special->GetBody(), nullptr);
        EXPECT_EQ(field(2),
                  (std::vector<std::string>{"Y Y Y . . . . . Y Y Y", ". . . . . . . . . ."}))
            << "never entered into the grid, and nothing else went";
    }
}

TEST_F(RulesTest, RainbowRemovesItsTouchedKeyFromTenRowsAboveTheLowestDown) {
    // The Y in column 0 of all 16 rows forms an unbroken chain to the top, so removing the B
    // bubbles leaves the rest attached.
    std::vector<const char*> rows(16, "Y");
    rows[2] = "Y B";
    rows[9] = "Y B";
    rows[13] = "Y Y"; // holds the gem once its B neighbour is gone
    rows[14] = "Y B GEM";
    rows[15] = "Y B";
    layField(rows);
    frames(2); // the scroller finds the lowest row
    ASSERT_EQ(board->getScroller()->getLowestRow(), 15);
    Bubbles* rainbow = keep(parkedShot("R"));
    rainbow->changeToCaiQiu();
    // Files the contact directly instead of flying the rainbow there. The touched bubble is a B,
    // which makes B the key to remove; with the lowest row at 15, row 9 is in range and row 2 is
    // not.
    listener->rainbowContacts.push_back(touchOf(rainbow, board->getBubble(15, 1)));
    // Runs the rules alone, without a physics step, so the filed contact is the one they work on.
    rules->update(kFrame);
    ASSERT_NE(board->getBubble(2, 1), nullptr) << "more than ten rows above the lowest";
    EXPECT_EQ(board->getBubble(9, 1), nullptr);
    EXPECT_EQ(board->getBubble(14, 1), nullptr);
    EXPECT_EQ(board->getBubble(15, 1), nullptr);
    EXPECT_NE(board->getBubble(14, 2), nullptr) << "gems stay";
    EXPECT_EQ(rainbow->GetBody(), nullptr);
}

TEST_F(RulesTest, FireBallBurnsThroughEverythingUntilAGem) {
    // Low enough that the fire ball is not taken off near the top of the screen.
    layField({kFullRow, kFullOddRow, kFullRow, kFullOddRow, "B B B B GEM B B B B B B", kFullOddRow,
              ". . . . R"});
    Bubbles* gem = keep(board->getBubble(4, 4));
    const engine::Vec2 below = centreOf(6, 4);
    // (6, 4) and the gem at (4, 4) share the same x, so a straight climb burns (6, 4), then
    // brushes (5, 3) and (5, 4), and ends at the gem.
    Bubbles* fire = keep(shot("R", engine::Vec2(below.x, below.y - 80)));
    fire->changeToHuoQiu();
    for (int frame = 0; frame < 20 && fire->GetBody() != nullptr; ++frame) {
        frames(1);
    }
    EXPECT_EQ(fire->GetBody(), nullptr) << "the gem puts it out";
    EXPECT_FALSE(bursting(gem));
    EXPECT_EQ(board->getBubble(6, 4), nullptr);
    EXPECT_EQ(board->getBubble(5, 3), nullptr);
    EXPECT_EQ(board->getBubble(5, 4), nullptr);
    // Same row as the burnt pair but off the path: the fire takes what it touches, not whole rows.
    EXPECT_NE(board->getBubble(5, 0), nullptr);
    EXPECT_NE(board->getBubble(3, 4), nullptr) << "nothing beyond the gem burns";
}

TEST_F(RulesTest, FireBallPassingTheLauncherBurnsNeitherItselfNorTheBubblesThere) {
    layField({kFullRow});
    Bubbles* next = keep(board->getNextBubble());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->GetBody(), nullptr);
    const b2Vec2 at = next->GetBody()->GetPosition();
    // Starts 60 units left of the waiting bubble and flies right. Four frames cover about 107
    // units, so it passes right across it.
    Bubbles* fire =
        keep(shot("R", engine::Vec2(at.x * kPixelsPerMetre - 60, at.y * kPixelsPerMetre), 1, 0));
    fire->changeToHuoQiu();
    frames(4);
    EXPECT_FALSE(bursting(next));
    EXPECT_FALSE(bursting(fire));
    EXPECT_NE(fire->GetBody(), nullptr);
}

TEST_F(RulesTest, OrdinaryBurstBreaksARockButARockBurstDoesNot) {
    layField({kFullRow, "R R ROCK . ROCK ROCK"});
    Bubbles* nextToBurst = keep(board->getBubble(1, 2));
    Bubbles* nextToRock = keep(board->getBubble(1, 5));
    // (2, 1) touches both R bubbles, making a group of three whose burst reaches the rock at (1,
    // 2). The gap at (1, 3) keeps that burst away from the second pair of rocks.
    rules->execClearBubble(rules->fixationNewBubble(typeOf("R"), RowCol{2, 1}));
    rules->removeBubble(board->getBubble(1, 4));
    // Gives both bursts time to spread, so that the survival of the rock at (1, 5) means
    // something.
    seconds(0.5f);
    EXPECT_TRUE(bursting(nextToBurst));
    EXPECT_EQ(board->getBubble(1, 2), nullptr);
    EXPECT_EQ(board->getBubble(1, 5), nextToRock);
    EXPECT_FALSE(nextToRock->getIsWaitRemove());
}

TEST_F(RulesTest, FixedShotAndBurstsTakeCloudsOffTheirNeighbours) {
    layField({kFullRow});
    Bubbles* covered = putCovered("Y", "CLOUD", 1, 3);
    Bubbles* far = putCovered("Y", "CLOUD", 1, 7);
    ASSERT_TRUE(covered->getIsFunction());
    // (2, 3) touches (1, 3) but not (1, 7), so the second cloud shows that the effect stops at
    // direct neighbours.
    Bubbles* fixed = rules->fixationNewBubble(typeOf("R"), RowCol{2, 3});
    rules->specials().checkRoundYunDuo(fixed);
    EXPECT_FALSE(covered->getIsFunction());
    EXPECT_TRUE(far->getIsFunction());
    EXPECT_EQ(board->getBubble(1, 3), covered) << "the bubble itself stays";
}

} // namespace
