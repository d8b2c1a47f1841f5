#pragma once
// Where a TableView gets its rows. Not owned by the table; it must outlive
// the table or be unset first.

#include "core/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
    /// The row's size; only the height is used.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int index) = 0;
    /// The cell for a row: a new autoreleased cell, or one from table->dequeueCell().
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) = 0;
};

} // namespace engine
