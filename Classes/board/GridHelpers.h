#pragma once
// Geometry of the board's hexagonal grid: 200 rows alternating between 11 cells
// (even rows) and 10 cells (odd rows, shifted right by half a cell). Row 0 is
// the top row. Positions are design units of the board layer: x from the left
// edge of the play column, y up from the bottom of the window.
//
// Pure functions; the board layer supplies its window height, scroll offset and
// grid contents. Cell centres are computed in double precision and stored as
// floats, so every caller gets bit-identical positions.

#include "data/GridShape.h"

#include "core/Geometry.h"

#include <cfloat>
#include <vector>

/// A grid cell. Passed and stored by value.
struct RowCol {
    int row = 0;
    int col = 0;

    bool operator==(const RowCol& other) const { return row == other.row && col == other.col; }
    bool operator!=(const RowCol& other) const { return !(*this == other); }
};

constexpr double kCellPitch = 65.0; ///< centre distance of neighbours in a row; bubble diameter
constexpr double kHalfPitch = 32.5; ///< shift of odd rows; cell radius
constexpr double kRowFactor = 0.8657598394923444; ///< row spacing = kCellPitch * kRowFactor
constexpr double kLeftMargin = 2.5;               ///< added to every x
constexpr float kFreeRadius = 51.5f; ///< closest a free position may be to an occupied centre

/// Appends the valid neighbours of (row, col) to out, in the fixed order left, right,
/// above, below, above diagonal, below diagonal. Appends nothing for an invalid cell;
/// never clears out.
void GetAround(int row, int col, std::vector<RowCol>& out);

/// Centre of a cell on the board layer, including the scroll offset.
/// windowHeight is the engine window's height in design units.
engine::Vec2 CellCentre(int row, int col, float windowHeight, float scrollOffset);

/// The empty cell nearest to (x, y): scans every cell in row-then-column order and keeps
/// the last one at the smallest distance, so of two equally near cells the later one wins.
/// isEmpty(row, col) tells whether the board holds nothing there. Returns (0, 0) when no
/// cell is empty.
template <typename IsEmpty>
RowCol NearestEmptyCell(float x, float y, float windowHeight, float scrollOffset,
                        IsEmpty&& isEmpty) {
    const engine::Vec2 point(x, y);
    float bestDistance = FLT_MAX;
    RowCol result;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            if (!isEmpty(row, col)) {
                continue;
            }
            float distance = CellCentre(row, col, windowHeight, scrollOffset).distance(point);
            if (distance <= bestDistance) {
                bestDistance = distance;
                result = RowCol{row, col};
            }
        }
    }
    return result;
}
