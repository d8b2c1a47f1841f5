#pragma once
// What a TableView tells its delegate, beyond scrolling. Not owned by the
// table.

#include "ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A finger went down and up on a cell without dragging.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

} // namespace engine
