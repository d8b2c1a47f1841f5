/*
 * Pins down the geometry of the staggered bubble grid: which cells exist, which cells touch, where
 * their centres lie and which empty cell is nearest to a point. Even rows have 11 columns and odd
 * rows 10, shifted right by half a cell, and nearly all expected values follow from that. The
 * helpers are free functions, so the tests need no set-up.
 */
#include "board/GridHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Row 200 is the last valid row but not a level row, which separates IsValidPos from IsLevelPos;
// the two agree on the other cases.
TEST(GridHelpers, ValidPositionsAndTheSpareRowNoLevelFills) {
    const struct {
        int row;
        int col;
        bool valid;
        bool level;
    } cases[] = {
        {0, 0, true, true},    {0, 10, true, true},     {0, 11, false, false},
        {1, 9, true, true},    {1, 10, false, false},   {199, 0, true, true},
        {199, 9, true, true},  {199, 10, false, false}, {198, 10, true, true},
        {200, 0, true, false}, {200, 10, true, false},  {201, 0, false, false},
        {-1, 0, false, false}, {0, -1, false, false},   {-2, 0, false, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(IsValidPos(test.row, test.col), test.valid) << test.row << ", " << test.col;
        EXPECT_EQ(IsLevelPos(test.row, test.col), test.level) << test.row << ", " << test.col;
    }
}

// GetAround appends to its output, so a fresh vector gives exactly one cell's neighbours.
std::vector<RowCol> around(int row, int col) {
    std::vector<RowCol> out;
    GetAround(row, col, out);
    return out;
}

// The order is left, right, same column above and below, then the diagonal column above and below.
// Cells outside the grid are left out without disturbing the rest.
TEST(GridHelpers, NeighboursInTheirFixedOrder) {
    using Cells = std::vector<RowCol>;
    EXPECT_EQ(around(0, 0), (Cells{{0, 1}, {1, 0}}));
    // Column 10 does not exist in row 1, so there is no right neighbour, but it does exist in rows
    // 0 and 2.
    EXPECT_EQ(around(1, 9), (Cells{{1, 8}, {0, 9}, {2, 9}, {0, 10}, {2, 10}}));
    // Even row inside the field: the diagonal column is col - 1.
    EXPECT_EQ(around(2, 5), (Cells{{2, 4}, {2, 6}, {1, 5}, {3, 5}, {1, 4}, {3, 4}}));
    // Odd row inside the field: the diagonal column is col + 1.
    EXPECT_EQ(around(3, 5), (Cells{{3, 4}, {3, 6}, {2, 5}, {4, 5}, {2, 6}, {4, 6}}));
    EXPECT_EQ(around(0, 10), (Cells{{0, 9}, {1, 9}}));
    EXPECT_EQ(around(199, 0), (Cells{{199, 1}, {198, 0}, {200, 0}, {198, 1}, {200, 1}}));
    EXPECT_EQ(around(200, 0), (Cells{{200, 1}, {199, 0}}));
}

TEST(GridHelpers, GetAroundAppendsAndSkipsInvalidCells) {
    std::vector<RowCol> out{{7, 7}};
    // An invalid centre adds nothing, even though (1, 10) lies beside valid cells.
    GetAround(1, 10, out);
    GetAround(-1, 0, out);
    GetAround(201, 3, out);
    EXPECT_EQ(out, (std::vector<RowCol>{{7, 7}}));
    GetAround(0, 0, out);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out.front(), (RowCol{7, 7}));
}

TEST(GridHelpers, NeighbourhoodIsSymmetric) {
    // Holds directed links, from cell to neighbour. Wrong diagonal columns for one row parity
    // would leave links without their reverse.
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> links;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            for (const RowCol& other : around(row, col)) {
                links.insert({{row, col}, {other.row, other.col}});
            }
        }
    }
    for (const auto& link : links) {
        EXPECT_TRUE(links.count({link.second, link.first}))
            << link.first.first << "," << link.first.second << " -> " << link.second.first << ","
            << link.second.second;
    }
}

TEST(GridHelpers, CellCentres) {
    // Cells are 65 wide: x = 35 + 65 * 10 = 685 in row 0, and odd rows start 32.5 further right at
    // 67.5. For the top row, y = 1280 - 32.5 = 1247.5.
    EXPECT_EQ(CellCentre(0, 0, 1280.0f, 0.0f), engine::Vec2(35.0f, 1247.5f));
    EXPECT_EQ(CellCentre(0, 10, 1280.0f, 0.0f).x, 685.0f);
    EXPECT_EQ(CellCentre(1, 0, 1280.0f, 0.0f).x, 67.5f);
    EXPECT_EQ(CellCentre(1, 9, 1280.0f, 0.0f).x, 652.5f);
    EXPECT_EQ(CellCentre(0, 0, 1280.0f, 100.0f).y, 1347.5f); // the scroll offset is added
    // Each row is computed in double precision and only then stored as a float.
    for (int row = 0; row < kGridRows; ++row) {
        const double y = 1136.0 - (65.0 * row * 0.8657598394923444 + 32.5) + 12.25;
        // Compared exactly, without tolerance, so computing the row offset in float would be
        // noticed.
        EXPECT_EQ(CellCentre(row, 3, 1136.0f, 12.25f).y, static_cast<float>(y)) << "row " << row;
    }
}

TEST(GridHelpers, NearestEmptyCell) {
    const float height = 1280.0f;
    auto allEmpty = [](int, int) { return true; };
    const engine::Vec2 centre = CellCentre(5, 4, height, 0.0f);
    EXPECT_EQ(NearestEmptyCell(centre.x + 3.0f, centre.y - 2.0f, height, 0.0f, allEmpty),
              (RowCol{5, 4}));

    // Exactly between two cells of a row: the right-hand one, scanned later, wins.
    const float middleX = (CellCentre(0, 0, height, 0.0f).x + CellCentre(0, 1, height, 0.0f).x) / 2;
    // The point is x = (35 + 100) / 2 = 67.5, at 32.5 from both centres. An equal distance must
    // therefore replace the earlier find.
    EXPECT_EQ(NearestEmptyCell(middleX, 1247.5f, height, 0.0f, allEmpty), (RowCol{0, 1}));

    // An occupied cell is passed over for the nearest empty one.
    auto fiveFourTaken = [](int row, int col) { return !(row == 5 && col == 4); };
    const RowCol next = NearestEmptyCell(centre.x + 3.0f, centre.y, height, 0.0f, fiveFourTaken);
    // The point is 3 right of the taken centre: the right neighbour is 62 away, the nearer
    // diagonal ones about 63.5 and the left one 68.
    EXPECT_EQ(next, (RowCol{5, 5}));

    // The scroll offset moves every centre.
    const engine::Vec2 scrolled = CellCentre(7, 2, height, 300.0f);
    EXPECT_EQ(NearestEmptyCell(scrolled.x, scrolled.y, height, 300.0f, allEmpty), (RowCol{7, 2}));

    // With no empty cell the answer is (0, 0), so the result alone does not tell a full grid from
    // a free first cell.
    EXPECT_EQ(NearestEmptyCell(100.0f, 100.0f, height, 0.0f, [](int, int) { return false; }),
              (RowCol{0, 0}));
}

} // namespace
