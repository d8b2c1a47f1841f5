/*
 * Checks the table of level points: reading Doc_CSV/Point.csv, sorting its rows into pages and
 * looking a level up by number. The table is read when the shared instance is first fetched, so a
 * test that needs another table must switch the asset root before that call. The fixture class
 * destroys the instance after a test so that the next one reads afresh.
 */
#include "data/GuankaCSVData.h"
#include "DataTestSupport.h"

namespace {

class GuankaCSVDataTest : public datatest::DataTest {
protected:
    void TearDown() override {
        // Without this the next test would still see the old rows, since an existing instance does
        // not read the table again.
        GuankaCSVData::destroyInstance();
        DataTest::TearDown();
    }
};

TEST_F(GuankaCSVDataTest, RowsAreSplitIntoPages) {
    GuankaCSVData* points = GuankaCSVData::ShareLevelMapData();
    EXPECT_EQ(GuankaCSVData::ShareLevelMapData(), points);
    ASSERT_EQ(points->GetUserLevelData().size(), 30u);
    ASSERT_EQ(points->GetMapLevelData(1).size(), 15u);
    ASSERT_EQ(points->GetMapLevelData(2).size(), 15u);
    for (int page = 3; page <= GuankaCSVData::kPageCount; ++page) {
        EXPECT_TRUE(points->GetMapLevelData(page).empty()) << "page " << page;
    }
    // Page numbers outside 1 to kPageCount, here 0 and 11, give an empty list and no error.
    EXPECT_TRUE(points->GetMapLevelData(0).empty());
    EXPECT_TRUE(points->GetMapLevelData(11).empty());
    EXPECT_EQ(points->GetMapLevelData(1).front().level, 1);
    EXPECT_EQ(points->GetMapLevelData(1).back().level, 15);
    EXPECT_EQ(points->GetMapLevelData(2).front().level, 16);

    const UserLevelData& fourth = points->GetUserLevelData()[3];
    EXPECT_EQ(fourth.level, 4);
    EXPECT_FLOAT_EQ(fourth.x, 40.5f);
    EXPECT_FLOAT_EQ(fourth.y, 80.0f);
    EXPECT_EQ(fourth.spare3, 1);
    EXPECT_EQ(fourth.page, 1); // "1\r": the line's carriage return does not spoil the number
}

TEST_F(GuankaCSVDataTest, ARowWithoutPageStaysOnThePreviousPage) {
    GuankaCSVData* points = GuankaCSVData::ShareLevelMapData();
    EXPECT_EQ(points->GetUserLevelDataByID(5).page, 1);
    EXPECT_EQ(points->GetUserLevelDataByID(17).page, 2);
    EXPECT_EQ(points->GetUserLevelDataByID(18).page, 2);
    // Only the page is taken over from the row before; spare3 keeps the row's own value.
    EXPECT_EQ(points->GetUserLevelDataByID(17).spare3, 2);
}

TEST_F(GuankaCSVDataTest, LookupOfAnUnknownLevelGivesTheLastRow) {
    GuankaCSVData* points = GuankaCSVData::ShareLevelMapData();
    EXPECT_EQ(points->GetUserLevelDataByID(12).level, 12);
    // Level 31 is one past the end and -1 is no level at all; both fall back to the last of the 30
    // rows, so a caller has to compare the level to notice a miss.
    EXPECT_EQ(points->GetUserLevelDataByID(31).level, 30);
    EXPECT_EQ(points->GetUserLevelDataByID(-1).level, 30);
}

TEST_F(GuankaCSVDataTest, FirstRowWithoutPageIsOnPageOneAndOddPagesAreKeptAside) {
    const std::string root = makeScratchFolder();
    // Row 1 has no page field and gets page 1, row 2 names 11, row 3 names 0, row 4 is blank and
    // inherits 0 from row 3, and row 5 names 10.
    writeFile(root, "Doc_CSV/Point.csv",
              "level,x,y,mark,page\n1,0,0,0\n2,0,0,0,11\n3,0,0,0,0\n4,0,0,0, \n5,0,0,0,10\n");
    useAssets(root);
    GuankaCSVData* points = GuankaCSVData::ShareLevelMapData();
    ASSERT_EQ(points->GetUserLevelData().size(), 5u);
    EXPECT_EQ(points->GetUserLevelDataByID(1).page, 1);
    EXPECT_EQ(points->GetUserLevelDataByID(2).page, 11);
    EXPECT_EQ(points->GetUserLevelDataByID(4).page, 0); // a blank field takes the page before
    // Rows 2, 3 and 4 have pages outside 1 to 10, so they are found in the full list and by level
    // but appear on no page.
    ASSERT_EQ(points->GetMapLevelData(1).size(), 1u);
    ASSERT_EQ(points->GetMapLevelData(10).size(), 1u);
    EXPECT_EQ(points->GetMapLevelData(10).front().level, 5);
}

TEST_F(GuankaCSVDataTest, MissingTableHasNoLevels) {
    useAssets(makeScratchFolder());
    GuankaCSVData* points = GuankaCSVData::ShareLevelMapData();
    EXPECT_TRUE(points->GetUserLevelData().empty());
    // With no rows there is no last row to fall back on, so the answer is a zeroed record.
    const UserLevelData none = points->GetUserLevelDataByID(1);
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.page, 0);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(countLogLines({"Doc_CSV/Point.csv", "missing or empty"}), 1);
    // initData later does nothing: the table is read once per run.
    useAssets(datatest::fixtureAssets());
    // The root now has a good table, so rows would appear if initData read again.
    points->initData();
    EXPECT_TRUE(points->GetUserLevelData().empty());
}

} // namespace
