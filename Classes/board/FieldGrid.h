#pragma once
// The board's field: the grid of cells with the bubble and the tile of each,
// the list of every field bubble, the scroll offset at which the field stands,
// and the geometry that asks where a cell is and which cells are free.
//
// Ownership: a member of the board (BubMapLayer), made and destroyed with it.
// The list holds one reference on every listed bubble (the board lets them go,
// releaseBubbles, after its world is gone); the cells hold plain pointers to
// bubbles and tiles that are listed or the board's children.
//
// Cell centres include the scroll offset, as physics coordinates do; the
// pictures of field bubbles (in the board's bubble container) do not.

#include "board/GridHelpers.h"

#include <array>
#include <utility>
#include <vector>

class Bubbles;
class NewBubbleDown;

class FieldGrid {
public:
    FieldGrid() = default;
    ~FieldGrid();
    FieldGrid(const FieldGrid&) = delete;
    FieldGrid& operator=(const FieldGrid&) = delete;

    // Cells ----------------------------------------------------------------------
    /// The bubble of a cell, or null (also for a cell outside the grid).
    Bubbles* getBubble(int row, int col) const {
        return IsValidPos(row, col) ? m_cells[row][col] : nullptr;
    }
    /// Stores a bubble (or null) in a cell; ignored for a cell outside the grid.
    void setBubble(int row, int col, Bubbles* bubble);
    /// The lowest grid row holding a bubble, -1 for an empty grid: kept as
    /// bubbles are set and taken away, never searched for.
    int getLowestOccupiedRow() const { return m_lowestOccupiedRow; }
    /// No tile was ever set below this row (-1: none ever was).
    int getLowestTileRow() const { return m_lowestTileRow; }
    /// The tile of a cell, or null.
    NewBubbleDown* getDownBubble(int row, int col) const {
        return IsValidPos(row, col) ? m_tiles[row][col] : nullptr;
    }
    void setDownBubble(int row, int col, NewBubbleDown* tile);

    // The list of field bubbles ------------------------------------------------------
    /// Every field bubble, in the order added.
    const std::vector<Bubbles*>& getBubbleList() const { return m_bubbleList; }
    /// Appends a field bubble (retained while listed).
    void addToBubbleList(Bubbles* bubble);
    /// Takes a bubble out of the list (released); nothing when not listed.
    void removeFromBubbleList(Bubbles* bubble);
    /// Releases and forgets every listed bubble.
    void releaseBubbles();

    // Where the field stands -------------------------------------------------------
    float getScrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(float offset) { m_scrollOffset = offset; }
    /// The visible height of the window in design units (the grid's H).
    static float getWindowHeight();
    /// Centre of a cell, scroll offset included.
    engine::Vec2 getPosByRowAndCol(int row, int col) const;
    /// The nearest empty cell to (x, y): first = row, second = col.
    std::pair<float, float> GetRowColByPos(int x, int y) const;
    /// True when a bubble centred at (x, y) would overlap no placed bubble.
    bool GetRowColIsNullByPos(int x, int y) const;

private:
    Bubbles* m_cells[kGridRows][kGridColumns] = {};
    NewBubbleDown* m_tiles[kGridRows][kGridColumns] = {};
    std::array<int, kGridRows> m_rowCounts{}; ///< bubbles in each row of m_cells
    int m_lowestOccupiedRow = -1;             ///< the last row with a bubble, -1: none
    int m_lowestTileRow = -1;                 ///< the last row a tile was ever set in
    std::vector<Bubbles*> m_bubbleList;
    float m_scrollOffset = 0.0f;
};
