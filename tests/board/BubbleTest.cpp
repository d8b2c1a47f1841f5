// Bubble entities: the shot's body, quick and delayed removals, the shooter
// draw of a level without chance keys, covers, and names built from data.
#include "BoardFixture.h"

#include "LogCapture.h"
#include "board/NumberedName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using board_testing::BoardTest;

/// A shot in flight at a board position, as the shooter fires it.
Bubbles* flyingShot(BubMapLayer* board, const std::string& key, const engine::Vec2& at,
                    const b2Vec2& velocity) {
    Bubbles* shot =
        Bubbles::create(NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(key), board);
    shot->initBody(board->getWorld(), board->getLauncherAnchorBody(), RowCol{-1, -1}, false, 1);
    board->addChild(shot, kShooterBubbleZ);
    shot->removeJoint();
    shot->GetBody()->SetTransform(b2Vec2(at.x / 32.0f, at.y / 32.0f), 0.0f);
    shot->GetBody()->SetLinearVelocity(velocity);
    shot->setIsMoving(true);
    shot->setIsShootBubble(true);
    return shot;
}

TEST_F(BoardTest, AtTenFramesASecondTheShotStopsAtTheFirstBubbleInItsWay) {
    openReadyLevel(kBandLevel);
    driver->setRunning(false);
    clearField();
    put("R", 11, 0); // keeps the field in the band: nothing scrolls
    Bubbles* first = put("R", 6, 5);
    put("B", 2, 5);
    const engine::Vec2 target = board->getPosByRowAndCol(6, 5);
    // A glancing path, 44 units beside the bubble's centre: touching lasts 47 units of
    // travel, and a 0.1 s step moves the shot 64. Steps end 30 units before and 34
    // units after the centre line, where neither end overlaps it.
    Bubbles* shot = flyingShot(board, "Y", engine::Vec2(target.x - 44.0f, target.y - 222.0f),
                               b2Vec2(0.0f, 50.0f));
    shot->retain();
    for (int step = 0; step < 5 && !shot->getIsCollision(); ++step) {
        board->update(0.1f);
    }
    EXPECT_TRUE(shot->getIsCollision());
    const std::pair<float, float> landing = board->getLandingCell();
    std::vector<RowCol> around;
    GetAround(6, 5, around);
    const RowCol cell{static_cast<int>(landing.first), static_cast<int>(landing.second)};
    EXPECT_NE(std::find(around.begin(), around.end(), cell), around.end())
        << "landed at " << cell.row << "," << cell.col;
    EXPECT_NE(first->getParent(), nullptr);
    shot->release();
}

TEST_F(BoardTest, AShotTouchingTheLastRowALevelFillsLandsInTheSpareRowBelow) {
    openReadyLevel(kBandLevel);
    driver->setRunning(false);
    clearField();
    for (int row = 0; row < kLevelRows; ++row) {
        put(row % 2 ? "R" : "B", row, 0); // a column down to the last row; nothing matches
    }
    testing_support::LogCapture log;
    const engine::Vec2 last = board->getPosByRowAndCol(kLevelRows - 1, 0);
    Bubbles* shot = flyingShot(board, "Y", last - engine::Vec2(0.0f, 100.0f), b2Vec2(0, 50));
    shot->retain();
    for (int step = 0; step < 10 && !shot->getIsCollision(); ++step) {
        board->update(0.1f);
    }
    board->update(0.1f); // the rules fix the shot in its cell
    const Bubbles* landed = board->getBubble(kLevelRows, 0);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getType().key, "Y");
    EXPECT_FALSE(log.contains("is taken or unset"));
    shot->release();
}

TEST_F(BoardTest, AShotAboveTheTopIsRemovedATenthOfASecondLaterOnce) {
    openReadyLevel(kBandLevel);
    Bubbles* shot = flyingShot(board, "R", engine::Vec2(360, 1340), b2Vec2(0.0f, 50.0f));
    shot->retain();
    seconds(0.05f);
    EXPECT_NE(shot->getParent(), nullptr);
    EXPECT_TRUE(shot->isQuickRemovalPending());
    // Seen above the top every frame: the first 0.1 s still counts.
    seconds(0.07f);
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_EQ(shot->GetBody(), nullptr);
    shot->release();
}

TEST_F(BoardTest, ABurstSequenceRemovesItsBubbles007sApartAndEachOnce) {
    openReadyLevel(kBandLevel);
    driver->setRunning(false); // timers and actions still run
    std::vector<Bubbles*> burst;
    for (int col = 0; col < 5; ++col) {
        Bubbles* bubble = board->getBubble(11, col * 2);
        bubble->retain();
        bubble->setIRemoveIndex(col);
        bubble->removeBubble();
        bubble->removeBubble(); // a second call schedules nothing more
        EXPECT_TRUE(bubble->getIsWaitRemove());
        burst.push_back(bubble);
    }
    std::vector<int> removedAtFrame(burst.size(), -1);
    for (int frame = 1; frame <= 30; ++frame) {
        runFrames(1);
        for (size_t i = 0; i < burst.size(); ++i) {
            if (removedAtFrame[i] < 0 && burst[i]->getIsRemoveBack()) {
                removedAtFrame[i] = frame;
            }
        }
    }
    for (size_t i = 0; i < burst.size(); ++i) {
        // Counted from the first: the delays start with the next action step.
        const float expected = 0.07f * static_cast<float>(i) * 60.0f;
        EXPECT_NEAR(removedAtFrame[i] - removedAtFrame[0], expected, 1.0) << "bubble " << i;
        EXPECT_TRUE(burst[i]->getIsRemoving());
        EXPECT_EQ(burst[i]->GetBody(), nullptr);
        EXPECT_EQ(burst[i]->getParent(), nullptr);
        board->setBubble(11, static_cast<int>(i) * 2, nullptr);
        board->removeFromBubbleList(burst[i]);
        burst[i]->release();
    }
}

TEST_F(BoardTest, ALevelWithoutChanceKeysDrawsTheOrdinaryTypesOfItsField) {
    testing_support::LogCapture log;
    openReadyLevel(kNoChanceLevel);
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        Bubbles* bubble = Bubbles::createReadyBubble(board);
        drawn.insert(bubble->getType().key);
    }
    EXPECT_EQ(log.count({"level 4", "no ObjChance keys"}), 1); // once, not at every draw
    // Yellow and blue stand in the field; the air bubble and the gem are no colours.
    EXPECT_EQ(drawn, (std::set<std::string>{"B", "Y"}));
    EXPECT_TRUE(board->getShooterBubble()->getType().key == "B" ||
                board->getShooterBubble()->getType().key == "Y");
}

TEST_F(BoardTest, ACoverOnABubbleWithoutAPictureIsNoCover) {
    testing_support::LogCapture log;
    openLevel(kNoChanceLevel);
    const Bubbles* ghost = board->getBubble(1, 2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getSprite(), nullptr);
    EXPECT_EQ(ghost->GetBody(), nullptr);
    EXPECT_FALSE(ghost->getIsFunction());
    EXPECT_EQ(ghost->getCover(), nullptr);
    EXPECT_EQ(log.count({"cover \"CLOUD\"", "(1, 2)", "no cover"}), 1);
}

TEST(NumberedName, IntegersGoIntoDPlaceholdersOnlyAndEverythingElseIsCopied) {
    struct Case {
        const char* pattern;
        std::initializer_list<int> numbers;
        const char* expected;
    };
    const Case cases[] = {
        {"zb_baoshi_%d", {3}, "zb_baoshi_3"},
        {"gem%d/gem%d.ExportJson", {2, 2}, "gem2/gem2.ExportJson"},
        {"zb_baoshi_%d_Static", {4}, "zb_baoshi_4_Static"},
        {"plain", {1}, "plain"},
        {"%s%n%x%%d", {5}, "%s%n%x%5"}, // data with other sequences is harmless
        {"only%d%d", {7}, "only7%d"},   // a placeholder without a number stays
        {"trailing%", {1}, "trailing%"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FormatNumberedName(test.pattern, test.numbers), test.expected) << test.pattern;
    }
}

} // namespace

namespace {

using board_testing::BoardTest;

TEST_F(BoardTest, AShotBouncesBetweenTheWallsAtAConstantSpeed) {
    openReadyLevel(kBandLevel);
    clearField();
    put("R", 11, 0); // keeps the field in the band
    // Clear of the launcher, where the board's own shooter bubble waits.
    Bubbles* shot = flyingShot(board, "Y", engine::Vec2(365, 560), b2Vec2(45.0f, 21.8f));
    shot->retain();
    float smallestX = 1e9f;
    float largestX = -1e9f;
    for (int frame = 0; frame < 40; ++frame) {
        runFrames(1);
        const b2Vec2 at = shot->GetBody()->GetPosition();
        smallestX = std::min(smallestX, at.x * 32.0f);
        largestX = std::max(largestX, at.x * 32.0f);
        EXPECT_NEAR(shot->GetBody()->GetLinearVelocity().Length(), 50.0f, 0.5f);
    }
    // It met the right wall and came back across the column, never leaving it.
    EXPECT_LE(largestX, 720.0f - 17.0f);
    EXPECT_GE(smallestX, 17.0f);
    EXPECT_LT(shot->GetBody()->GetLinearVelocity().x, 0.0f);
    shot->release();
}

} // namespace
