// Cells, their centres on the board and in the world, their neighbours, the
// nearest empty cell to a point, the free-position test and the field's
// bookkeeping of its lowest row.
#include "BoardFixture.h"

#include "board/FieldGrid.h"
#include "board/GridHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using board_testing::BoardTest;

TEST(GridGeometry, ValidCellsAndNeighbourOrderAtTheWalls) {
    EXPECT_TRUE(IsValidPos(0, 10));
    EXPECT_FALSE(IsValidPos(1, 10));
    EXPECT_TRUE(IsValidPos(199, 0));
    EXPECT_TRUE(IsValidPos(200, 0)); // the spare row
    EXPECT_FALSE(IsValidPos(201, 0));
    EXPECT_FALSE(IsValidPos(-1, 0));
    EXPECT_FALSE(IsValidPos(0, -1));

    struct Case {
        RowCol cell;
        std::vector<RowCol> neighbours;
    };
    const Case cases[] = {
        {{0, 0}, {{0, 1}, {1, 0}}},                           // top left: nothing above
        {{1, 9}, {{1, 8}, {0, 9}, {2, 9}, {0, 10}, {2, 10}}}, // odd row's last cell
        {{2, 10}, {{2, 9}, {1, 10 - 1}, {3, 9}}},             // even row's last cell
        {{1, 0}, {{1, 1}, {0, 0}, {2, 0}, {0, 1}, {2, 1}}},   // odd rows lean right
        {{2, 0}, {{2, 1}, {1, 0}, {3, 0}}},                   // even rows lean left
        {{4, 5}, {{4, 4}, {4, 6}, {3, 5}, {5, 5}, {3, 4}, {5, 4}}},
        {{1, 10}, {}}, // invalid: nothing
    };
    for (const Case& test : cases) {
        std::vector<RowCol> around = {{99, 99}}; // never cleared
        GetAround(test.cell.row, test.cell.col, around);
        std::vector<RowCol> expected = {{99, 99}};
        expected.insert(expected.end(), test.neighbours.begin(), test.neighbours.end());
        EXPECT_EQ(around, expected) << "cell " << test.cell.row << "," << test.cell.col;
    }
}

TEST_F(BoardTest, CellCentresOnTheBoardAndBodiesInTheWorldAgree) {
    openLevel(kShortLevel);
    clearField();
    const float rowStep = static_cast<float>(65.0 * 0.8657598394923444);
    struct Case {
        int row, col;
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 35.0f, 1247.5f},
        {0, 10, 685.0f, 1247.5f},
        {1, 0, 67.5f, 1247.5f - rowStep},
        {1, 9, 652.5f, 1247.5f - rowStep},
        {7, 3, 67.5f + 195.0f, 1247.5f - 7 * rowStep},
    };
    for (const Case& test : cases) {
        const engine::Vec2 centre = board->getPosByRowAndCol(test.row, test.col);
        EXPECT_NEAR(centre.x, test.x, 1e-3) << test.row << "," << test.col;
        EXPECT_NEAR(centre.y, test.y, 1e-3) << test.row << "," << test.col;

        Bubbles* bubble = put("R", test.row, test.col);
        const b2Vec2 body = bubble->GetBody()->GetPosition();
        EXPECT_NEAR(body.x * 32.0f, test.x, 1e-3);
        EXPECT_NEAR(body.y * 32.0f, test.y, 1e-3);
        EXPECT_EQ(board->getBubble(test.row, test.col), bubble);
        EXPECT_TRUE(bubble->isJointed());
    }

    // A scrolled field: cells and new bodies move with the offset, pictures of the
    // container's children do not.
    board->field().setScrollOffset(100.0f);
    EXPECT_NEAR(board->getPosByRowAndCol(0, 0).y, 1347.5f, 1e-3);
    Bubbles* scrolled = put("B", 3, 3);
    EXPECT_NEAR(scrolled->GetBody()->GetPosition().y * 32.0f, board->getPosByRowAndCol(3, 3).y,
                1e-3);
    EXPECT_NEAR(scrolled->getSprite()->getPositionY(), board->getPosByRowAndCol(3, 3).y - 100.0f,
                1e-3);
}

TEST_F(BoardTest, NearestEmptyCellTakesTheLaterCellOfATieAndSkipsTakenCells) {
    openLevel(kShortLevel);
    clearField();
    const engine::Vec2 left = board->getPosByRowAndCol(6, 3);
    const engine::Vec2 right = board->getPosByRowAndCol(6, 4);
    const int midX = static_cast<int>((left.x + right.x) / 2); // 262.5 -> 262: nearer the left
    const std::pair<float, float> nearLeft = board->GetRowColByPos(midX, static_cast<int>(left.y));
    EXPECT_EQ(nearLeft, std::make_pair(6.0f, 3.0f));
    // A point exactly between two cells of an odd row: the one scanned later wins.
    const engine::Vec2 a = board->getPosByRowAndCol(1, 3), b = board->getPosByRowAndCol(1, 4);
    const engine::Vec2 middle(295.0f, std::trunc(a.y));
    ASSERT_FLOAT_EQ(a.distance(middle), b.distance(middle));
    EXPECT_EQ(board->GetRowColByPos(295, static_cast<int>(middle.y)), std::make_pair(1.0f, 4.0f));

    put("R", 6, 3);
    EXPECT_NE(board->GetRowColByPos(static_cast<int>(left.x), static_cast<int>(left.y)),
              std::make_pair(6.0f, 3.0f));
    EXPECT_EQ(board->GetRowColByPos(static_cast<int>(left.x), static_cast<int>(left.y),
                                    engine::Vec2(1, 1)),
              board->GetRowColByPos(static_cast<int>(left.x), static_cast<int>(left.y)));
}

TEST_F(BoardTest, FreePositionKeepsOneRadiusFromBubblesAndLargeBubblesBlockTheirNeighbours) {
    openLevel(kShortLevel);
    clearField();
    Bubbles* plain = put("R", 6, 2);
    const engine::Vec2 centre = board->getPosByRowAndCol(6, 2);
    const int y = static_cast<int>(std::round(centre.y));
    const int x = static_cast<int>(centre.x);
    EXPECT_FALSE(board->GetRowColIsNullByPos(x + 51, y));
    EXPECT_TRUE(board->GetRowColIsNullByPos(x + 52, y));
    EXPECT_FALSE(board->GetRowColIsNullByPos(x, y - 51));

    // Air bubbles never block a shot's path.
    put("AIR", 8, 2);
    const engine::Vec2 air = board->getPosByRowAndCol(8, 2);
    EXPECT_TRUE(board->GetRowColIsNullByPos(static_cast<int>(air.x), static_cast<int>(air.y)));

    // A bubble with animation files reaches into the empty cells around it.
    put("BIG", 6, 7);
    const engine::Vec2 beside = board->getPosByRowAndCol(6, 8);
    const engine::Vec2 further = board->getPosByRowAndCol(6, 9);
    EXPECT_EQ(board->getBubble(6, 8), nullptr);
    EXPECT_FALSE(
        board->GetRowColIsNullByPos(static_cast<int>(beside.x), static_cast<int>(beside.y)));
    EXPECT_TRUE(
        board->GetRowColIsNullByPos(static_cast<int>(further.x), static_cast<int>(further.y)));
    (void)plain;
}

TEST_F(BoardTest, TheFieldKeepsItsLowestRowAsCellsAreSetReplacedAndCleared) {
    openLevel(kShortLevel);
    Bubbles* a = board->getBubble(0, 0);
    Bubbles* b = board->getBubble(0, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    FieldGrid field; // its cells hold plain pointers: the board keeps the bubbles
    EXPECT_EQ(field.getLowestOccupiedRow(), -1);

    field.setBubble(3, 2, a);
    field.setBubble(9, 4, b);
    field.setBubble(9, 4, a); // a replacement counts no second bubble
    field.setBubble(9, 5, b);
    field.setBubble(201, 0, a); // outside the grid: ignored
    field.setBubble(1, 10, a);  // odd rows have ten cells
    EXPECT_EQ(field.getLowestOccupiedRow(), 9);
    EXPECT_EQ(field.getBubble(9, 4), a);
    EXPECT_EQ(field.getBubble(201, 0), nullptr);
    EXPECT_EQ(field.getBubble(1, 10), nullptr);

    field.setBubble(9, 4, nullptr);
    EXPECT_EQ(field.getLowestOccupiedRow(), 9) << "(9, 5) still holds a bubble";
    field.setBubble(9, 5, nullptr);
    EXPECT_EQ(field.getLowestOccupiedRow(), 3);

    field.setBubble(9, 5, nullptr); // clearing an empty cell counts nothing
    field.setBubble(9, 0, b);
    EXPECT_EQ(field.getLowestOccupiedRow(), 9);
    field.setBubble(9, 0, nullptr);
    field.setBubble(3, 2, nullptr);
    EXPECT_EQ(field.getLowestOccupiedRow(), -1);
}

} // namespace
