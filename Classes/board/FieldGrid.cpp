/*
 * Keeps the cell grid, the retained bubble list and the scroll offset, and answers where a cell is
 * and whether a point is free. Cells and list are filled by separate calls, neither of which
 * updates the other. Changes to the bubble cells or the list raise the change count, by which
 * callers can tell that results they worked out earlier are stale.
 */
#include "board/FieldGrid.h"

#include "board/Bubbles.h"

#include "anim/Armature.h"
#include "core/Director.h"

#include <algorithm>

FieldGrid::FieldGrid() : m_fieldSize(engine::Director::getInstance()->getVisibleSize()) {}

FieldGrid::~FieldGrid() {
    releaseBubbles();
}

void FieldGrid::setBubble(int row, int col, Bubbles* bubble) {
    if (!IsValidPos(row, col)) {
        return;
    }
    const bool had = m_cells[row][col] != nullptr;
    noteChange();
    m_cells[row][col] = bubble;
    // Replacing one bubble by another, or null by null, leaves the row count as it was.
    if (had == (bubble != nullptr)) {
        return;
    }
    m_rowCounts[row] += bubble ? 1 : -1;
    if (bubble && row > m_lowestOccupiedRow) {
        m_lowestOccupiedRow = row;
    }
    // If the last bubble of row 7 goes and row 4 is the next occupied one, the mark steps 7, 6, 5,
    // 4; an emptied grid ends at -1.
    while (m_lowestOccupiedRow >= 0 && m_rowCounts[m_lowestOccupiedRow] == 0) {
        --m_lowestOccupiedRow;
    }
}

void FieldGrid::setDownBubble(int row, int col, NewBubbleDown* tile) {
    if (IsValidPos(row, col)) {
        m_tiles[row][col] = tile;
        if (tile && row > m_lowestTileRow) {
            m_lowestTileRow = row;
        }
    }
}

void FieldGrid::addToBubbleList(Bubbles* bubble) {
    if (!bubble) {
        return;
    }
    bubble->retain();
    m_bubbleList.push_back(bubble);
    noteChange();
}

void FieldGrid::removeFromBubbleList(Bubbles* bubble) {
    auto found = std::find(m_bubbleList.begin(), m_bubbleList.end(), bubble);
    if (found == m_bubbleList.end()) {
        return;
    }
    // Unlist before releasing: the release may destroy the bubble, and the list must not hold a
    // dead pointer.
    m_bubbleList.erase(found);
    noteChange();
    bubble->release();
}

void FieldGrid::releaseBubbles() {
    for (Bubbles* bubble : m_bubbleList) {
        bubble->release();
    }
    m_bubbleList.clear();
    noteChange();
}

engine::Vec2 FieldGrid::getPosByRowAndCol(int row, int col) const {
    return CellCentre(row, col, getWindowHeight(), m_scrollOffset);
}

std::pair<float, float> FieldGrid::GetRowColByPos(int x, int y) const {
    const RowCol cell =
        NearestEmptyCell(static_cast<float>(x), static_cast<float>(y), getWindowHeight(),
                         m_scrollOffset, [this](int row, int col) { return !m_cells[row][col]; });
    return {static_cast<float>(cell.row), static_cast<float>(cell.col)};
}

bool FieldGrid::GetRowColIsNullByPos(int x, int y) const {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    std::vector<RowCol> around;
    for (const Bubbles* bubble : m_bubbleList) {
        const BUBBLE_DATA& type = bubble->getType();
        if (type.category == 1 || !bubble->isJointed() || !bubble->getSprite()) {
            continue;
        }
        // The sprite's position leaves out the scroll offset, while the tested point includes it.
        const engine::Vec2 at =
            bubble->getSprite()->getPosition() + engine::Vec2(0, m_scrollOffset);
        if (at.distance(point) < kFreeRadius) {
            return false;
        }
        // Such a bubble also blocks the cells around it, so a point near a neighbouring cell's
        // centre is refused even when that cell is empty.
        if (type.animFileCount > 0 || type.category == 6) {
            around.clear();
            GetAround(bubble->getRowIndex(), bubble->getColumnIndex(), around);
            for (const RowCol& cell : around) {
                if (getPosByRowAndCol(cell.row, cell.col).distance(point) < kFreeRadius) {
                    return false;
                }
            }
        }
    }
    return true;
}
