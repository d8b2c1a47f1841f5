// The opening scroll, the band during play, and what moves with the field.
#include "BoardFixture.h"

#include "board/LayoutShow.h"
#include "board/NewBubbleDown.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using board_testing::BoardTest;

float moverHeight(const BubMapLayer* board) {
    return board->getMoverBody()->GetPosition().y * 32.0f;
}

TEST_F(BoardTest, ATallLevelScrollsUpFasterWhileAFingerIsDownThenPlayStarts) {
    openLevel(kTallLevel);
    LayoutMoveLayer* scroller = board->getScroller();
    ASSERT_TRUE(scroller->getIsMoving());
    EXPECT_EQ(board->getBubble(29, 0)->GetBody(), nullptr); // bodies wait for the end

    runFrames(1);
    float before = moverHeight(board);
    runFrames(1);
    EXPECT_NEAR(moverHeight(board) - before, 9.6f, 1e-2);

    engine::Touch* touch = finger(engine::Vec2(360, 700));
    board->onTouchBegan(touch);
    before = moverHeight(board);
    runFrames(1);
    EXPECT_NEAR(moverHeight(board) - before, 52.8f, 1e-2);
    board->onTouchEnded(touch);
    before = moverHeight(board);
    runFrames(1);
    EXPECT_NEAR(moverHeight(board) - before, 3.2f, 1e-2);
    EXPECT_FALSE(board->getIsBoardReady());

    for (int frame = 0; frame < 2000 && !scroller->getIsOpeningDone(); ++frame) {
        runFrames(1);
    }
    ASSERT_TRUE(scroller->getIsOpeningDone());
    EXPECT_FALSE(scroller->getIsMoving());
    EXPECT_GE(scroller->getLowestY(), scroller->getLowerBound());
    EXPECT_NE(board->getBubble(29, 0)->GetBody(), nullptr);
    EXPECT_NE(boardRules->getPots(), nullptr);
    EXPECT_GT(board->getScrollOffset(), 990.0f); // row 29 started at y = -384
    // Rows far above the lowest lose their bodies once play runs.
    seconds(0.6f);
    EXPECT_TRUE(board->getIsBoardReady());
    EXPECT_TRUE(board->getIsGameStart());
    EXPECT_TRUE(board->getBubble(2, 0)->getIsSleep());
    EXPECT_EQ(board->getBubble(2, 0)->GetBody(), nullptr);
    EXPECT_NE(board->getBubble(20, 0)->GetBody(), nullptr);
}

TEST_F(BoardTest, ALevelInsideTheBandStartsWithoutScrollingAndItsShootersCome05sLater) {
    openLevel(kBandLevel);
    EXPECT_FALSE(board->getScroller()->getIsMoving());
    runFrames(1);
    EXPECT_TRUE(board->getScroller()->getIsOpeningDone());
    seconds(0.4f);
    EXPECT_FALSE(board->getIsBoardReady());
    EXPECT_EQ(board->getShooterBubble(), nullptr);
    seconds(0.15f);
    EXPECT_TRUE(board->getIsBoardReady());
    ASSERT_NE(board->getShooterBubble(), nullptr);
    ASSERT_NE(board->getNextBubble(), nullptr);
    EXPECT_FLOAT_EQ(board->getScrollOffset(), 0.0f);
}

TEST_F(BoardTest, ATileShowsItsFrameOverTheBubbleThatCoversIt) {
    openReadyLevel(kBandLevel);
    NewBubbleDown* tile = board->getDownBubble(11, 0);
    ASSERT_NE(tile, nullptr);
    engine::Sprite* frame = tile->getCover();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(board->getBubble(11, 0), nullptr);
    runFrames(1);
    EXPECT_TRUE(frame->isVisible());
    board->setBubble(11, 0, nullptr); // the bubble left its cell
    runFrames(1);
    EXPECT_FALSE(frame->isVisible()) << "an uncovered tile shows itself";
    put("R", 11, 0);
    runFrames(1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->getParent(), board);
    EXPECT_GT(frame->getZOrder(), board->getBubbleContainer()->getZOrder());
    EXPECT_EQ(frame->getPosition(), tile->getPosition());
    EXPECT_EQ(frame->getTexturePath(), "anim/ice_cover.png") << "beside the tile's animation";
}

TEST_F(BoardTest, ABubbleAddedBelowTheBandMovesTheFieldUpWithItsTiles) {
    openReadyLevel(kBandLevel);
    LayoutMoveLayer* scroller = board->getScroller();
    NewBubbleDown* tile = board->getDownBubble(11, 0);
    ASSERT_NE(tile, nullptr);
    put("R", 12, 0);
    put("R", 13, 0);
    runFrames(2);
    EXPECT_TRUE(scroller->getIsMovingUp());
    for (int frame = 0; frame < 600 && scroller->getIsMoving(); ++frame) {
        runFrames(1);
    }
    EXPECT_FALSE(scroller->getIsMoving());
    EXPECT_GE(scroller->getLowestY(), scroller->getLowerBound());
    EXPECT_LE(scroller->getLowestY(), scroller->getLowerBound() + 20.0f);
    EXPECT_GT(board->getScrollOffset(), 94.0f); // row 13 started 94 units below the band
    runFrames(1);
    const engine::Vec2 cell = board->getPosByRowAndCol(11, 0);
    EXPECT_NEAR(tile->getPositionX(), cell.x, 1e-3);
    EXPECT_NEAR(tile->getPositionY(), cell.y, 0.5f);
    EXPECT_NEAR(board->getBubbleContainer()->getPositionY(), board->getScrollOffset(), 3.5f);
}

TEST_F(BoardTest, AClearedFieldMovesDownButStopsBelowTheTopPanel) {
    openReadyLevel(kBandLevel);
    clearField();
    for (int frame = 0; frame < 600; ++frame) {
        runFrames(1);
    }
    EXPECT_EQ(board->getScroller()->getLowestY(), kEmptyFieldLowestY);
    // Without a top panel the limit is 30 units below the start.
    EXPECT_LE(board->getScrollOffset(), -30.0f + 1e-3);
    EXPECT_GE(board->getScrollOffset(), -30.0f - 3.3f);
    EXPECT_FALSE(board->getScroller()->getIsMoving());
}

TEST_F(BoardTest, ADisplacedFieldBubbleSwingsBackTowardsItsCell) {
    openReadyLevel(kBandLevel);
    Bubbles* bubble = board->getBubble(11, 5); // the lowest row: nothing below it
    b2Body* body = bubble->GetBody();
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        auto* spring = static_cast<b2DistanceJoint*>(edge->joint);
        EXPECT_LE(spring->GetMinLength(), b2_linearSlop); // Box2D's floor for 0
        EXPECT_GT(spring->GetMaxLength(), 100.0f);
        EXPECT_GT(spring->GetStiffness(), 0.0f);
    }
    const b2Vec2 home = body->GetPosition();
    body->SetTransform(home - b2Vec2(0.0f, 0.5f), 0.0f);
    body->SetAwake(true);
    runFrames(1);
    // A 2.8 Hz spring takes a while; a rod would snap it back at once.
    EXPECT_GT((body->GetPosition() - home).Length(), 0.35f);
    float nearest = 1.0f;
    float farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        const float distance = (body->GetPosition() - home).Length();
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    EXPECT_LT(nearest, 0.2f);
    EXPECT_LT(farthest, 0.6f);
}

/// Field bubbles whose bodies are awake, of those that have one.
int awakeFieldBodies(const BubMapLayer* board) {
    int awake = 0;
    for (const Bubbles* bubble : board->getBubbleList()) {
        if (bubble->isInGrid() && bubble->GetBody() && bubble->GetBody()->IsAwake()) {
            ++awake;
        }
    }
    return awake;
}

TEST_F(BoardTest, ASettledFieldSleepsAndWakesWhenHitOrScrolled) {
    openReadyLevel(kBandLevel);
    ASSERT_EQ(board->getShooterBubble()->getType().key, "R");
    clearField();
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            put("B", row, col); // the red shot bursts nothing
        }
    }
    seconds(3.0f);
    ASSERT_EQ(awakeFieldBodies(board), 0);

    // A shot wakes the field it touches.
    tap(firing() + engine::Vec2(0, 200), firing() + engine::Vec2(0, 300));
    for (int frame = 0; frame < 120 && awakeFieldBodies(board) == 0; ++frame) {
        runFrames(1);
    }
    runFrames(1); // the step after the touch wakes what hangs with the touched bubbles
    EXPECT_GT(awakeFieldBodies(board), 100);
    seconds(8.0f);
    ASSERT_EQ(awakeFieldBodies(board), 0);

    // Asleep, the field still follows the scroll: bubbles below the band move it up,
    // and each bubble keeps its place under its cell (pictures sit in the field's
    // container, which the scroll moves).
    const Bubbles* bubble = board->getBubble(5, 5);
    const engine::Vec2 cell = board->getPosByRowAndCol(5, 5);
    const float sagBefore = cell.y - bubble->getSprite()->getPositionY();
    put("R", 12, 0);
    put("R", 13, 0);
    for (int frame = 0; frame < 600 && !board->getScroller()->getIsMoving(); ++frame) {
        runFrames(1);
    }
    for (int frame = 0; frame < 600 && board->getScroller()->getIsMoving(); ++frame) {
        runFrames(1);
    }
    seconds(3.0f);
    EXPECT_GT(board->getScrollOffset(), 94.0f);
    EXPECT_NEAR(bubble->getSprite()->getPositionX(), cell.x, 0.1f);
    EXPECT_NEAR(cell.y - bubble->getSprite()->getPositionY(), sagBefore, 0.1f);
    EXPECT_EQ(awakeFieldBodies(board), 0);
}

TEST_F(BoardTest, TheBandFollowsTheShapeOfTheVisibleArea) {
    // A tablet shows 960 x 1280 units with the 720-unit column centred: the
    // visible area is 4:3, so the band sits at 0.6 of the height, higher
    // than on a phone.
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1536, 2048);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    ASSERT_FLOAT_EQ(director->getVisibleSize().width, 960.0f);
    GlobalData::sharedGlobalData()->centrePlayColumn = true;
    GlobalData::sharedGlobalData()->playWidth = 720.0f;
    openLevel(kBandLevel);
    EXPECT_EQ(board->getScroller()->getLowerBound(), 738);
    EXPECT_EQ(board->getScroller()->getUpperBound(), 798);
}

} // namespace

/// The first bubble of a row, or null.
Bubbles* bubbleInRow(const BubMapLayer* board, int row) {
    for (int col = 0; col < GridColumnsInRow(row); ++col) {
        if (Bubbles* bubble = board->getBubble(row, col)) {
            return bubble;
        }
    }
    return nullptr;
}

TEST_F(BoardTest, OnlyTheRowsNearTheLowestKeepBodiesAsTheFieldChangesAtRest) {
    openReadyLevel(kTallLevel);
    seconds(2.0f);
    const int lowest = board->field().getLowestOccupiedRow();
    Bubbles* inBand = bubbleInRow(board, lowest - 2);
    Bubbles* farAbove = bubbleInRow(board, lowest - kAwakeRowsAboveLowest - 3);
    ASSERT_TRUE(inBand && farAbove);
    EXPECT_NE(inBand->GetBody(), nullptr);
    EXPECT_EQ(farAbove->GetBody(), nullptr);

    // A body lost in the band at rest comes back.
    inBand->concealBody();
    runFrames(2);
    EXPECT_NE(inBand->GetBody(), nullptr);
    EXPECT_TRUE(inBand->getSprite()->isVisible());

    // With the lowest rows gone, rows that were far above come into the band.
    for (int row = lowest; row > lowest - 4; --row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            if (Bubbles* bubble = board->getBubble(row, col)) {
                board->setBubble(row, col, nullptr);
                bubble->retain();
                board->removeFromBubbleList(bubble);
                bubble->removeBubble2();
                bubble->release();
            }
        }
    }
    seconds(3.0f);
    EXPECT_NE(farAbove->GetBody(), nullptr);
}

TEST_F(BoardTest, AFieldBubbleAtRestStillShowsWhatChangesAboutIt) {
    openReadyLevel(kBandLevel);
    seconds(3.0f);
    ASSERT_EQ(awakeFieldBodies(board), 0);
    Bubbles* bubble = bubbleInRow(board, 5);
    ASSERT_TRUE(bubble && bubble->getSprite()->isVisible());

    bubble->setIsReadyShow(false);
    runFrames(1);
    EXPECT_FALSE(bubble->getSprite()->isVisible());
    bubble->setIsReadyShow(true);
    runFrames(1);
    EXPECT_TRUE(bubble->getSprite()->isVisible());

    // Its body moved by hand (and woken) takes the picture along.
    b2Body* body = bubble->GetBody();
    body->SetTransform(body->GetPosition() + b2Vec2(0.0f, 0.25f), 0.0f);
    body->SetAwake(true);
    runFrames(1);
    EXPECT_NEAR(bubble->getSprite()->getPositionY(),
                body->GetPosition().y * kPixelsPerMetre - board->getScrollOffset(), 1e-3);
}
