#pragma once
// Small questions the rules ask of bubbles and of the board, shared by the
// contact listener and the rules engine.

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GridHelpers.h"

#include <cstdlib>
#include <vector>

namespace rules {

/// The shot in flight, or a bubble thrown at the end: a bubble outside the grid.
inline bool isFlying(const Bubbles* bubble) {
    return bubble != nullptr && bubble->getRowIndex() == -1;
}

/// The rules category of the bubble's type; -1 for no bubble.
inline int categoryOf(const Bubbles* bubble) {
    return bubble != nullptr ? bubble->getType().category : -1;
}

/// The integer colour number of the bubble's type (what a gem's colour index is compared with).
inline int colourNumberOf(const Bubbles* bubble) {
    return std::atoi(bubble->getType().colorNumber.c_str());
}

/// The cell's neighbours in the grid's fixed order.
inline std::vector<RowCol> neighboursOf(int row, int col) {
    std::vector<RowCol> around;
    GetAround(row, col, around);
    return around;
}

inline std::vector<RowCol> neighboursOf(const Bubbles* bubble) {
    return neighboursOf(bubble->getRowIndex(), bubble->getColumnIndex());
}

/// The board's landing cell as a grid cell ((-1, -1) when none was computed).
inline RowCol landingCellOf(const BubMapLayer* board) {
    const std::pair<float, float>& cell = board->getLandingCell();
    return RowCol{static_cast<int>(cell.first), static_cast<int>(cell.second)};
}

} // namespace rules
