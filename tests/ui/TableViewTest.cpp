// The table view: only the rows in and next to the view have cells, cells are
// reused while it scrolls, a content offset shows the rows it should, drags
// glide and bounce, taps reach the cell (and menus inside it), and drawing is
// clipped to the view.

#include "ui/TableView.h"
#include "UiTestSupport.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/Widget.h"
#include "ui/WidgetContainer.h"

#include <functional>
#include <set>
#include <vector>

namespace {

using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

/// Counts cells made and alive, to see reuse and release.
class CountedCell : public TableViewCell {
public:
    static CountedCell* create() {
        auto* cell = new CountedCell();
        cell->autorelease();
        return cell;
    }
    CountedCell() {
        ++made;
        ++alive;
    }
    ~CountedCell() override { --alive; }
    static int made;
    static int alive;
};
int CountedCell::made = 0;
int CountedCell::alive = 0;

class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    engine::Size tableCellSizeForIndex(TableView*, unsigned int) override {
        return engine::Size(720, height);
    }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override {
        asked.push_back(index);
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : CountedCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls; }

    unsigned int count = 500;
    float height = 100;
    std::vector<unsigned int> asked;
    std::vector<unsigned int> touched;
    int scrolls = 0;
};

class TableViewTest : public ui_testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        CountedCell::made = 0;
        CountedCell::alive = 0;
    }
    void TearDown() override {
        UiTest::TearDown();
        EXPECT_EQ(CountedCell::alive, 0) << "every cell is released with the table";
    }

    /// A table of 720 x 600 (six rows of 100) with its bottom at y 340.
    TableView* addTable(float viewHeight = 600) {
        TableView* table = TableView::create(&rows, engine::Size(720, viewHeight));
        table->setDelegate(&rows);
        table->setPosition(0, 340);
        scene->addChild(table);
        table->reloadData();
        return table;
    }

    /// Rows with a cell, in order.
    static std::vector<unsigned int> liveRows(TableView* table) {
        std::vector<unsigned int> out;
        for (unsigned int row = 0; row < table->getNumberOfRows(); ++row) {
            if (table->cellAtIndex(row)) {
                out.push_back(row);
            }
        }
        return out;
    }
    static std::vector<unsigned int> range(unsigned int first, unsigned int last) {
        std::vector<unsigned int> out;
        for (unsigned int row = first; row <= last; ++row) {
            out.push_back(row);
        }
        return out;
    }

    Rows rows;
};

TEST_F(TableViewTest, OnlyTheRowsInAndNextToTheViewHaveCellsAndTheyAreReused) {
    TableView* table = addTable();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 600 - 500 * 100) << "opens at the top";
    EXPECT_EQ(liveRows(table), range(0, 6)) << "rows 0-5 in the view and row 6 below it";
    // Row 0 is at the top of the content.
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 500 * 100 - 100);
    EXPECT_EQ(table->cellAtIndex(0)->getAnchorPoint(), Vec2(0, 0));

    for (float y = table->getMinOffsetY(); y <= table->getMaxOffsetY(); y += 37) {
        table->setContentOffset(Vec2(0, y));
        ASSERT_LE(table->getLiveCellCount(), 9u) << "at offset " << y;
        ASSERT_LE(CountedCell::alive, 20) << "cells that left are reused or let go";
    }
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(liveRows(table), range(493, 499)) << "the bottom of the list";
    EXPECT_LE(CountedCell::made, 20) << "500 rows scrolled past with a handful of cells";
    EXPECT_EQ(std::set<unsigned int>(rows.asked.begin(), rows.asked.end()).size(), 500u)
        << "every row was shown once on the way";
    runFrames(1);
    EXPECT_LE(CountedCell::alive, 20);
}

struct OffsetCase {
    float offsetY;
    std::vector<unsigned int> rows; // rows with cells
};

TEST_F(TableViewTest, SettingTheContentOffsetShowsTheRightRows) {
    TableView* table = addTable();
    const std::vector<OffsetCase> cases = {
        {600 - 50000, range(0, 6)},
        {600 - 50000 + 100 * 10, range(9, 16)},      // rows 10-15 fill the view
        {600 - 50000 + 100 * 10 + 50, range(9, 17)}, // half rows at both edges
        {-20000, range(293, 300)},                   // 29400..30000 below the top
        {0, range(493, 499)},
        {300, range(496, 499)}, // beyond the end: not clamped
    };
    for (const OffsetCase& c : cases) {
        table->setContentOffset(Vec2(0, c.offsetY));
        EXPECT_FLOAT_EQ(table->getContentOffset().y, c.offsetY);
        EXPECT_EQ(liveRows(table), c.rows) << "offset " << c.offsetY;
    }
    // Each cell stands at its row: row 10 at the top of the view for the second case.
    table->setContentOffset(Vec2(0, 600 - 50000 + 100 * 10));
    Vec2 top = table->cellAtIndex(10)->convertToWorldSpace(Vec2(0, 100));
    EXPECT_FLOAT_EQ(top.y, 340 + 600);
}

TEST_F(TableViewTest, AnOffsetPutsAGivenRowOnTheThirdLineFromTheTop) {
    // A list of 100 rows of 155 in a view of 930, at the offset that puts row 49 on
    // the third line: its lower edge is two and a half rows below the top.
    rows.count = 100;
    rows.height = 155;
    TableView* table = addTable(930);
    table->setContentOffset(Vec2(0, (50 - 100 + 3) * 155 + 77.5f));
    ASSERT_NE(table->cellAtIndex(49), nullptr);
    float lowerEdge = table->cellAtIndex(49)->convertToWorldSpace(Vec2(0, 0)).y - 340;
    EXPECT_FLOAT_EQ(lowerEdge, 930 - 2.5f * 155);
}

TEST_F(TableViewTest, ADragScrollsAndTheContentGlidesOnAfterTheRelease) {
    TableView* table = addTable();
    float start = table->getContentOffset().y;
    down(360, 500);
    for (int i = 1; i <= 5; ++i) {
        move(360, 500 + 40.0f * i); // finger up: the content follows it up
    }
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start + 200);
    EXPECT_TRUE(table->isDragging());
    up(360, 700);
    float atRelease = table->getContentOffset().y;
    EXPECT_TRUE(table->isScrolling());
    runFrames(10);
    float gliding = table->getContentOffset().y;
    EXPECT_GT(gliding, atRelease);
    runFrames(240);
    EXPECT_FALSE(table->isScrolling());
    float rest = table->getContentOffset().y;
    EXPECT_GT(rest, gliding);
    runFrames(10);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, rest) << "it came to rest";
    EXPECT_GT(rows.scrolls, 0) << "the delegate heard the scrolling";
    EXPECT_TRUE(rows.touched.empty()) << "a drag is no tap";
}

TEST_F(TableViewTest, PulledPastAnEndItBouncesBack) {
    TableView* table = addTable();
    float top = table->getMinOffsetY();
    down(360, 800);
    move(360, 780); // finger down: the content would move down past its top
    move(360, 700);
    move(360, 600);
    EXPECT_LT(table->getContentOffset().y, top);
    EXPECT_GT(table->getContentOffset().y, top - 200) << "half speed past the end";
    runFrames(3); // holding still: no speed left
    up(360, 600);
    runFrames(30);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top);

    // A flick towards the end overshoots a little and comes back too.
    table->setContentOffset(Vec2(0, -300));
    down(360, 500);
    move(360, 540);
    move(360, 640);
    up(360, 740);
    runFrames(300);
    EXPECT_FALSE(table->isScrolling());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, table->getMaxOffsetY());
}

TEST_F(TableViewTest, ATapReachesTheCellAndAMenuInIt) {
    TableView* table = addTable();
    int activations = 0;
    auto* item = engine::MenuItem::create([&activations](engine::MenuItem*) { ++activations; });
    item->setContentSize(engine::Size(200, 80));
    item->setPosition(360, 0);
    auto* menu = engine::Menu::create();
    menu->setTouchPriority(20);
    menu->setPosition(0, 50);
    menu->addChild(item);
    table->cellAtIndex(2)->addChild(menu);
    // Row 2 spans 200..300 below the view's top at y 940: y 640..740.
    tap(360, 690);
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{2}));
    EXPECT_EQ(activations, 1) << "the table does not swallow touches";
    tap(360, 300); // below the view
    EXPECT_EQ(rows.touched.size(), 1u);
}

TEST_F(TableViewTest, ADelegateSetThroughTheScrollViewHearsTaps) {
    TableView* table = TableView::create(&rows, engine::Size(720, 600));
    static_cast<engine::ScrollView*>(table)->setDelegate(&rows);
    table->setPosition(0, 340);
    scene->addChild(table);
    table->reloadData();
    tap(360, 890); // row 0
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{0}));
}

/// Counts what a tap reaches in one row: a menu item or a widget that covers the row.
struct RowControl {
    const char* kind;
    std::function<void(TableViewCell*, int&)> addTo;
};

TEST_F(TableViewTest, WhatTheViewClipsOutOfSightTakesNoTap) {
    const std::vector<RowControl> controls = {
        {"menu item",
         [](TableViewCell* cell, int& hits) {
             auto* item = engine::MenuItem::create([&hits](engine::MenuItem*) { ++hits; });
             item->setContentSize(engine::Size(720, 100));
             item->setPosition(360, 50);
             auto* menu = engine::Menu::create();
             menu->setPosition(0, 0);
             menu->addChild(item);
             cell->addChild(menu);
         }},
        {"widget",
         [](TableViewCell* cell, int& hits) {
             auto* widget = engine::Widget::create();
             widget->setTouchEnabled(true);
             widget->setSize(engine::Size(720, 100));
             widget->setPosition(Vec2(360, 50));
             widget->addTouchEventListener([&hits](engine::Widget*, engine::TouchPhase phase) {
                 hits += phase == engine::TouchPhase::Ended;
             });
             auto* container = engine::WidgetContainer::create();
             container->addWidget(widget);
             cell->addChild(container);
         }},
    };
    for (const RowControl& control : controls) {
        TableView* table = addTable();
        // Rows 0-5 fill the view (y 340..940); row 6 has a live cell just below it.
        int shownHits = 0;
        int hiddenHits = 0;
        control.addTo(table->cellAtIndex(5), shownHits);
        control.addTo(table->cellAtIndex(6), hiddenHits);
        tap(360, 390);
        tap(360, 290);
        EXPECT_EQ(shownHits, 1) << control.kind << " in a row in sight";
        EXPECT_EQ(hiddenHits, 0) << control.kind << " in a row clipped out of sight";
        table->removeFromParent();
        runFrames(1);
    }
}

TEST_F(TableViewTest, ReloadAsksAgainAndKeepsTheOffset) {
    TableView* table = addTable();
    table->setContentOffset(Vec2(0, -20000));
    rows.count = 50;
    rows.asked.clear();
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -20000);
    EXPECT_TRUE(liveRows(table).empty()) << "50 rows end far above this offset";
    table->setContentOffset(Vec2(0, table->getMinOffsetY()));
    EXPECT_EQ(liveRows(table), range(0, 6));
    EXPECT_FALSE(rows.asked.empty());
}

/// Records the clip rectangles pushed while drawing.
class ClipRecorder : public engine::Renderer {
public:
    void pushClip(const engine::Rect& rect) override { clips.push_back(rect); }
    void drawTriangles(engine::Texture2D*, const engine::RenderVertex*, int, const int*,
                       int) override {}
    std::vector<engine::Rect> clips;
};

TEST_F(TableViewTest, DrawingIsClippedToTheView) {
    addTable();
    ClipRecorder recorder;
    engine::Director::getInstance()->setRenderer(&recorder);
    engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->setRenderer(nullptr);
    ASSERT_EQ(recorder.clips.size(), 1u);
    EXPECT_EQ(recorder.clips[0], engine::Rect(0, 340, 720, 600));
}

} // namespace
