#pragma once
// One row of a TableView: a plain node that the data source fills. The table
// places it (anchor (0, 0), at its row) and sets its index; a cell that
// leaves the view goes to the table's reuse queue with its index reset.
// create() returns an autoreleased cell.

#include "core/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr unsigned int kInvalidIndex = static_cast<unsigned int>(-1);

    static TableViewCell* create();
    const char* getClassName() const override { return "TableViewCell"; }

    unsigned int getIdx() const { return m_index; }
    void setIdx(unsigned int index) { m_index = index; }
    /// Called when the cell is taken out of the table for reuse.
    virtual void reset() { m_index = kInvalidIndex; }

private:
    unsigned int m_index = kInvalidIndex;
};

} // namespace engine
