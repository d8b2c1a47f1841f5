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
// pictures of field bubbles (in the board's bubble container) do not. The
// geometry is that of the visible area when the field was made, for the whole
// game: a window resized later does not move a cell.

#include "board/GridHelpers.h"

#include "core/Geometry.h"

#include <array>
#include <utility>
#include <vector>

class Bubbles;
class NewBubbleDown;

class FieldGrid {
public:
    /// A field for the visible area as it is now.
    FieldGrid();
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
    /// Counts every change a walk over the field could see: cells, the list, a
    /// bubble's cell or body, the start of a burst or a fall. Whoever keeps
    /// something worked out from the field compares counts to know when to
    /// work it out again.
    unsigned long changeCount() const { return m_changeCount; }
    void noteChange() { ++m_changeCount; }
    /// Appends a field bubble (retained while listed).
    void addToBubbleList(Bubbles* bubble);
    /// Takes a bubble out of the list (released); nothing when not listed.
    void removeFromBubbleList(Bubbles* bubble);
    /// Releases and forgets every listed bubble.
    void releaseBubbles();

    // Where the field stands -------------------------------------------------------
    float getScrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(float offset) { m_scrollOffset = offset; }
    /// The visible area the field was made for, in design units.
    const engine::Size& getFieldSize() const { return m_fieldSize; }
    /// Its height (the grid's H).
    float getWindowHeight() const { return m_fieldSize.height; }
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
    unsigned long m_changeCount = 0;
    float m_scrollOffset = 0.0f;
    engine::Size m_fieldSize;
};
