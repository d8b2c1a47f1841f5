// The aim guide: where its dots stand and where the line stops.
#include "BoardFixture.h"

#include "board/DotContainer.h"

#include "core/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using board_testing::BoardTest;

class AimGuideTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        openReadyLevel(kBandLevel);
        driver->setRunning(false); // the guide is redrawn by hand below
        clearField();
        guide = board->getDotContainer();
    }

    /// Aims from the firing position at `degrees` from straight up (positive: right).
    void aim(float degrees) {
        const float radians = degrees * 3.14159265f / 180.0f;
        guide->setCuePoint(firing() + engine::Vec2(std::sin(radians), std::cos(radians)) * 400.0f);
        guide->setDrawing(true);
        guide->upLine();
    }

    std::vector<int> shownDots() const {
        std::vector<int> shown;
        for (size_t i = 0; i < guide->getDots().size(); ++i) {
            if (guide->getDots()[i]->isVisible()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }

    static std::vector<int> upTo(int last) {
        std::vector<int> dots;
        for (int i = 0; i <= last; ++i) {
            dots.push_back(i);
        }
        return dots;
    }

    DotContainer* guide = nullptr;
};

TEST(AimGuideFold, XIsMirroredEighteenUnitsInsideEachWall) {
    EXPECT_FLOAT_EQ(DotContainer::foldX(710.0f), 694.0f);
    EXPECT_FLOAT_EQ(DotContainer::foldX(730.0f), 674.0f);
    EXPECT_FLOAT_EQ(DotContainer::foldX(10.0f), 26.0f);
    EXPECT_FLOAT_EQ(DotContainer::foldX(-5.0f), 41.0f);
    EXPECT_FLOAT_EQ(DotContainer::foldX(360.0f), 360.0f);
}

TEST_F(AimGuideTest, StraightUpAnEmptyColumnStopsBelowTheTopLimit) {
    aim(0.0f);
    // Test points lie 50 units apart from y = 452: dot 16 (1252) passes 1280 - 35.
    ASSERT_FLOAT_EQ(guide->topLimit(), 1245.0f);
    EXPECT_EQ(shownDots(), upTo(15));
    for (int i : shownDots()) {
        EXPECT_LE(guide->getDots()[i]->getPositionY(), 1245.0f + 50.0f);
    }
}

TEST_F(AimGuideTest, TheLineStopsOneDotShortOfTheFirstBubbleInTheWay) {
    // The cell straight above the launcher whose centre lies about 178 units up:
    // dot 2 (100 units) is clear of it, the test point of dot 3 (150) within reach.
    put("R", 11, 5);
    const engine::Vec2 target = board->getPosByRowAndCol(11, 5);
    ASSERT_GT(target.distance(firing()), 151.5f);
    ASSERT_LT(target.distance(firing()), 201.5f);
    guide->setCuePoint(target);
    guide->setDrawing(true);
    guide->upLine();
    EXPECT_EQ(shownDots(), upTo(1));
}

TEST_F(AimGuideTest, TheLineFoldsAtTheRightWallAndShowsOneDotBeyondIt) {
    aim(30.0f); // x grows by 25 a dot: 715 at dot 14, past the wall at dot 15
    const std::vector<int> shown = shownDots();
    EXPECT_EQ(shown, upTo(15));
    for (int i : shown) {
        const float x = guide->getDots()[i]->getPositionX();
        EXPECT_GE(x, 18.0f) << "dot " << i;
        EXPECT_LE(x, 702.0f) << "dot " << i;
    }
    // Dot 14's test point (715) is drawn mirrored.
    EXPECT_LT(guide->getDots()[14]->getPositionX(), 702.0f);
    EXPECT_LT(guide->getDots()[15]->getPositionX(), guide->getDots()[14]->getPositionX());

    // A blocked mirrored point shows nothing beyond the wall.
    put("R", 2, 10); // near the mirrored point of dot 15, clear of dot 14
    const engine::Vec2 mirrored(1404.0f - (firing().x + 25.0f * 15), firing().y + 43.30127f * 15);
    ASSERT_FALSE(
        board->GetRowColIsNullByPos(static_cast<int>(mirrored.x), static_cast<int>(mirrored.y)));
    aim(30.0f);
    EXPECT_EQ(shownDots().back(), 14);
}

TEST_F(AimGuideTest, AFireBallsGuideEndsAtTheWallWithoutFolding) {
    board->getShooterBubble()->changeToHuoQiu();
    aim(30.0f);
    EXPECT_EQ(shownDots(), upTo(13));
}

TEST_F(AimGuideTest, AColourChangeSwitchesTheGuideOff) {
    aim(0.0f);
    ASSERT_FALSE(shownDots().empty());
    guide->changeColor(board->getShooterBubble());
    EXPECT_FALSE(guide->getDrawing());
    guide->upLine();
    EXPECT_TRUE(shownDots().empty());
    EXPECT_EQ(guide->getDots().size(), 21u);
}

} // namespace
