/*
 * Keeps cells only for the rows near the view and recycles the rest. reloadData turns row heights
 * into running sums in m_rowStarts, and binary searches over these sums find the rows for a scroll
 * position or a tap. onScrolled runs layoutCells, which first queues the cells that left and then
 * asks the data source for the missing ones, so a cell freed in a pass can be filled again in that
 * same pass. Distances run from the start of the fill, while container positions have y pointing
 * up, so the top-down order mirrors them.
 */
#include "ui/TableView.h"

#include "core/Log.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    return autoreleaseCreated(table, table->initWithDataSource(dataSource, viewSize));
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize) {
    m_dataSource = dataSource;
    return initWithViewSize(viewSize);
}

TableView::~TableView() {
    // Only the queue holds references of the table's own; live cells belong to the container.
    for (TableViewCell* cell : m_reuseQueue) {
        cell->release();
    }
}

void TableView::setDelegate(ScrollViewDelegate* delegate) {
    // Gives null for a delegate that only handles scrolling; onTapped then does nothing.
    m_tableDelegate = dynamic_cast<TableViewDelegate*>(delegate);
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (m_fillOrder != order) {
        m_fillOrder = order;
        if (m_loaded) {
            reloadData();
        }
    }
}

unsigned int TableView::getNumberOfRows() const {
    // m_rowStarts holds at least the leading 0, so the subtraction cannot wrap: no rows gives 1 -
    // 1 = 0.
    return static_cast<unsigned int>(m_rowStarts.size() - 1);
}

void TableView::queueCell(TableViewCell* cell) {
    // Cells beyond what one screen needs are let go rather than hoarded.
    bool keep = m_reuseQueue.size() < m_liveCells.size() + 2;
    if (keep) {
        // Retained before removeChild, which drops the container's reference and could otherwise
        // destroy the cell while the queue points to it.
        cell->retain();
        m_reuseQueue.push_back(cell);
    }
    cell->reset();
    getContainer()->removeChild(cell);
}

TableViewCell* TableView::dequeueCell() {
    if (m_reuseQueue.empty()) {
        return nullptr;
    }
    TableViewCell* cell = m_reuseQueue.back();
    m_reuseQueue.pop_back();
    // Hands the queue's reference to the autorelease pool: the cell goes away unless it is added
    // to a parent or retained in time.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int index) const {
    auto found = m_liveCells.find(index);
    return found == m_liveCells.end() ? nullptr : found->second;
}

void TableView::reloadData() {
    for (auto& entry : m_liveCells) {
        queueCell(entry.second);
    }
    m_liveCells.clear();
    unsigned int rows = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
    // Heights of 40 and 60 give the starts 0, 40, 100.
    m_rowStarts.assign(1, 0.0f);
    m_rowStarts.reserve(rows + 1);
    for (unsigned int i = 0; i < rows; ++i) {
        // A negative height counts as 0, which keeps the starts in ascending order as the binary
        // searches need.
        float height = std::max(0.0f, m_dataSource->tableCellSizeForIndex(this, i).height);
        m_rowStarts.push_back(m_rowStarts.back() + height);
    }
    setContainerSize(Size(getViewSize().width, m_rowStarts.back()));
    Vec2 offset = getContentOffset();
    if (!m_loaded) {
        m_loaded = true;
        float start = m_fillOrder == VerticalFillOrder::TopDown ? getMinOffsetY() : getMaxOffsetY();
        offset = Vec2(0, start);
    }
    setContentOffset(offset);
}

bool TableView::rowAtDistance(float distance, unsigned int& row) const {
    if (getNumberOfRows() == 0 || distance < 0 || distance >= m_rowStarts.back()) {
        return false;
    }
    // Searches the row ends for the first one beyond the distance. With starts 0, 40, 100 a
    // distance of 40 gives row 1, so a shared edge belongs to the later row, and rows of zero
    // height are passed over.
    auto next = std::upper_bound(m_rowStarts.begin() + 1, m_rowStarts.end(), distance);
    row = static_cast<unsigned int>(next - (m_rowStarts.begin() + 1));
    return row < getNumberOfRows();
}

Vec2 TableView::rowOrigin(unsigned int row) const {
    if (m_fillOrder == VerticalFillOrder::TopDown) {
        // The origin is the row's bottom edge. With starts 0, 40, 100, row 0 lies at y = 60 and
        // row 1 at y = 0.
        return Vec2(0, m_rowStarts.back() - m_rowStarts[row + 1]);
    }
    return Vec2(0, m_rowStarts[row]);
}

void TableView::onScrolled() {
    // A data source that scrolls the table from inside tableCellAtIndex must not re-enter.
    if (!m_layingOut) {
        m_layingOut = true;
        layoutCells();
        m_layingOut = false;
    }
}

void TableView::layoutCells() {
    unsigned int rows = getNumberOfRows();
    float total = m_rowStarts.back();
    // The part of the container in the view, as distances from the start of the fill.
    float low = -getContentOffset().y;
    float high = low + getViewSize().height;
    // Top-down mirrors the range. For a total of 100, a view 50 high and an offset of -50, low is
    // 50 and high is 100, so the range is 0 to 50 and takes in rows 0 and 1 of heights 40 and 60.
    float from = m_fillOrder == VerticalFillOrder::TopDown ? total - high : low;
    float to = m_fillOrder == VerticalFillOrder::TopDown ? total - low : high;
    long first =
        static_cast<long>(std::upper_bound(m_rowStarts.begin() + 1, m_rowStarts.end(), from) -
                          (m_rowStarts.begin() + 1));
    // The last row that starts before the far edge; one starting exactly there is not in view.
    long last = static_cast<long>(std::lower_bound(m_rowStarts.begin(), m_rowStarts.end() - 1, to) -
                                  m_rowStarts.begin()) -
                1;
    // Decided before the range is widened and clamped, since clamping could turn a range wholly
    // outside the list into valid rows.
    bool any = rows > 0 && first <= last && first < static_cast<long>(rows) && last >= 0;
    // One row more at each side is "near" the view: content that hangs over a
    // row's edge still shows.
    first = std::max(0L, first - 1);
    last = std::min(static_cast<long>(rows) - 1, last + 1);

    // Rows are collected first because erasing from the map inside the loop would invalidate its
    // iterator.
    std::vector<unsigned int> leaving;
    for (const auto& entry : m_liveCells) {
        long row = static_cast<long>(entry.first);
        if (!any || row < first || row > last) {
            leaving.push_back(entry.first);
        }
    }
    for (unsigned int row : leaving) {
        TableViewCell* cell = m_liveCells[row];
        m_liveCells.erase(row);
        queueCell(cell);
    }
    if (!any || !m_dataSource) {
        return;
    }
    for (long row = first; row <= last; ++row) {
        auto index = static_cast<unsigned int>(row);
        if (m_liveCells.count(index)) {
            continue;
        }
        TableViewCell* cell = m_dataSource->tableCellAtIndex(this, index);
        if (!cell) {
            log("table view: the data source gave no cell for row %u", index);
            // The row stays without a cell and is asked for again at the next layout.
            continue;
        }
        // Set after the data source returns, because a reused cell had its index cleared when it
        // was queued.
        cell->setIdx(index);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(rowOrigin(index));
        getContainer()->addChild(cell);
        m_liveCells[index] = cell;
    }
}

void TableView::onTapped(const Vec2& worldPoint) {
    if (!m_tableDelegate) {
        return;
    }
    Vec2 local = getContainer()->convertToNodeSpace(worldPoint);
    // Undoes the mirroring of rowOrigin: in a top-down list 100 high, y = 70 is a distance of 30.
    float distance =
        m_fillOrder == VerticalFillOrder::TopDown ? m_rowStarts.back() - local.y : local.y;
    unsigned int row = 0;
    if (rowAtDistance(distance, row)) {
        if (TableViewCell* cell = cellAtIndex(row)) {
            m_tableDelegate->tableCellTouched(this, cell);
        }
    }
}

} // namespace engine
