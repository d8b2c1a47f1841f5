#pragma once
// The shape of the board's grid: 201 rows alternating between 11 cells (even
// rows) and 10 cells (odd rows). Level files address rows 0 to 199 and the
// readers drop what lies outside them; the last row is spare, so a shot
// touching row 199 always has a cell below to land in. The board's geometry
// (board/GridHelpers.h) builds on it.

constexpr int kLevelRows = 200;           ///< rows a level may fill: 0 to 199
constexpr int kGridRows = kLevelRows + 1; ///< and the spare row 200
constexpr int kGridColumns = 11;          ///< cells of an even row; odd rows have one fewer

/// Number of cells in a row of the grid (11 or 10); only meaningful for 0 <= row < kGridRows.
inline int GridColumnsInRow(int row) {
    return kGridColumns - (row % 2);
}

/// True exactly when (row, col) is a cell of the grid.
inline bool IsValidPos(int row, int col) {
    return row >= 0 && row < kGridRows && col >= 0 && col < GridColumnsInRow(row);
}

/// True for a cell a level file may fill: one of the grid above its spare row.
inline bool IsLevelPos(int row, int col) {
    return row < kLevelRows && IsValidPos(row, col);
}
