#pragma once
// The shape of the board's grid, as the level files address it: 200 rows
// alternating between 11 cells (even rows) and 10 cells (odd rows). The readers
// drop what lies outside it; the board's geometry (board/GridHelpers.h) builds on it.

constexpr int kGridRows = 200;   ///< rows 0 to 199
constexpr int kGridColumns = 11; ///< cells of an even row; odd rows have one fewer

/// Number of cells in a row of the grid (11 or 10); only meaningful for 0 <= row < kGridRows.
inline int GridColumnsInRow(int row) {
    return kGridColumns - (row % 2);
}

/// True exactly when (row, col) is a cell of the grid.
inline bool IsValidPos(int row, int col) {
    return row >= 0 && row < kGridRows && col >= 0 && col < GridColumnsInRow(row);
}
