#include "board/GridHelpers.h"

void GetAround(int row, int col, std::vector<RowCol>& out) {
    if (!IsValidPos(row, col)) {
        return;
    }
    // The diagonal neighbours sit one column left on even rows and one column right on
    // odd rows, because odd rows are shifted right by half a cell.
    const int diagonal = (row % 2 == 0) ? col - 1 : col + 1;
    const RowCol candidates[] = {
        {row, col - 1}, {row, col + 1},      {row - 1, col},
        {row + 1, col}, {row - 1, diagonal}, {row + 1, diagonal},
    };
    for (const RowCol& cell : candidates) {
        if (IsValidPos(cell.row, cell.col)) {
            out.push_back(cell);
        }
    }
}

engine::Vec2 CellCentre(int row, int col, float windowHeight, float scrollOffset) {
    const int oddShift = row % 2; // sign of row, as the remainder is taken
    const double x = kCellPitch * col + kHalfPitch + kHalfPitch * oddShift + kLeftMargin;
    const double y = static_cast<double>(windowHeight) -
                     (kCellPitch * row * kRowFactor + kHalfPitch) +
                     static_cast<double>(scrollOffset);
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}
