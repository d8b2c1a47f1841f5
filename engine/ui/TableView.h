#pragma once
// A vertical list of rows on a ScrollView. The data source gives the number
// of rows, each row's height and the cell of a row; with the top-down fill
// order (the default) row 0 is at the top of the content, bottom-up puts it
// at the bottom. Only the rows in the view and one more at each side have
// cells: as the content scrolls, cells that leave go to a reuse queue (from
// which dequeueCell hands them back to the data source) and cells for the
// rows that come in are asked for. reloadData asks the data source again;
// the first reload shows the start of the list (the top, for top-down),
// later ones keep the offset.
//
// create() returns an autoreleased table. Data source and delegate are not
// owned.

#include "ui/ScrollView.h"

#include <map>
#include <vector>

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;
    const char* getClassName() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    /// The view's scroll delegate and, when it is a TableViewDelegate, the one
    /// told of taps on cells; the same through a ScrollView pointer.
    void setDelegate(ScrollViewDelegate* delegate) override;
    TableViewDelegate* getTableDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    void reloadData();
    /// A cell that left the view, autoreleased, for the data source to fill again; null when none.
    TableViewCell* dequeueCell();
    /// The cell shown for a row; null when the row has no cell now.
    TableViewCell* cellAtIndex(unsigned int index) const;
    size_t getLiveCellCount() const { return m_liveCells.size(); }
    size_t getQueuedCellCount() const { return m_reuseQueue.size(); }
    unsigned int getNumberOfRows() const;

protected:
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize);
    void onScrolled() override;
    void onTapped(const Vec2& worldPoint) override;

private:
    /// The row at a distance from the start of the fill; false outside the rows.
    bool rowAtDistance(float distance, unsigned int& row) const;
    Vec2 rowOrigin(unsigned int row) const;
    void layoutCells();
    void queueCell(TableViewCell* cell);

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::TopDown;
    bool m_loaded = false;
    bool m_layingOut = false;
    /// m_rowStarts[i]: distance from the start of the fill to row i; one more entry
    /// at the end holds the total height.
    std::vector<float> m_rowStarts{0.0f};
    std::map<unsigned int, TableViewCell*> m_liveCells; ///< children of the container
    std::vector<TableViewCell*> m_reuseQueue;           ///< retained
};

} // namespace engine
