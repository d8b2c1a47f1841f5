/*
 * Checks the three type tables read from CSV: how columns map to record members, how a lookup by
 * key falls back, and what short rows, odd numbers and absent files give. Each table is a
 * singleton that stays empty until initData() is called, so a test fetches it, calls initData()
 * and then looks records up. Tests that need special rows write a CSV into a scratch folder and
 * point the assets there with useAssets() before that call.
 */
#include "DataTestSupport.h"
#include "data/DownBubbleCSV.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"

#include <climits>

namespace {

class TypeTablesTest : public datatest::DataTest {
protected:
    // A table that stayed loaded would ignore the next test's assets, because initData() doesn't
    // read a second time. So the three are destroyed after each test, whichever of them it used.
    void TearDown() override {
        NewBCSVData::destroyInstance();
        UpBubbleCSV::destroyInstance();
        DownBubbleCSV::destroyInstance();
        DataTest::TearDown();
    }
};

TEST_F(TypeTablesTest, BubbleRowsFillEveryMemberByColumn) {
    NewBCSVData* table = NewBCSVData::SharedBubbleDate();
    EXPECT_EQ(NewBCSVData::SharedBubbleDate(), table);
    EXPECT_TRUE(table->GetBubbleDate().empty()); // nothing is read before initData
    table->initData();
    const std::vector<BUBBLE_DATA>& rows = table->GetBubbleDate();
    ASSERT_EQ(rows.size(), 5u);

    const BUBBLE_DATA& red = rows[0];
    EXPECT_EQ(red.key, "R");
    EXPECT_EQ(red.colorNumber, "1");
    EXPECT_EQ(red.animName, "bubble_red");
    EXPECT_EQ(red.spare3, "a3");
    EXPECT_EQ(red.spare7, "a7");
    EXPECT_EQ(red.displayKind, "0");
    EXPECT_EQ(red.animFile, "anim/red.ExportJson");
    EXPECT_EQ(red.scoreTag, "score_red");
    EXPECT_EQ(red.I, 0);
    EXPECT_EQ(red.C, 0);
    // Column 12 ("IGNORED") and column 14 ("EXTRA") are stored nowhere.
    for (const std::string* text :
         {&red.key, &red.colorNumber, &red.animName, &red.spare3, &red.spare4, &red.spare5,
          &red.spare6, &red.spare7, &red.displayKind, &red.animFile, &red.scoreTag}) {
        EXPECT_NE(*text, "IGNORED");
        EXPECT_NE(*text, "EXTRA");
    }

    const BUBBLE_DATA& gem = rows[3];
    EXPECT_EQ(gem.displayKind, "1");
    EXPECT_EQ(gem.animFileCount, 2);
    EXPECT_EQ(gem.category, 6);

    // A short row gets empty text and zeros for the columns it lacks.
    const BUBBLE_DATA& shortRow = rows[4];
    EXPECT_EQ(shortRow.animName, "short");
    EXPECT_EQ(shortRow.spare3, "");
    EXPECT_EQ(shortRow.animFile, "");
    EXPECT_EQ(shortRow.animFileCount, 0);
    EXPECT_EQ(shortRow.category, 0);
    EXPECT_EQ(shortRow.scoreTag, "");
}

// A miss is silent: the last row comes back as if it had been found. A caller that must know the
// difference has to compare the returned key with the one it asked for.
TEST_F(TypeTablesTest, LookupsTakeTheFirstMatchElseTheLastRow) {
    NewBCSVData* bubbles = NewBCSVData::SharedBubbleDate();
    bubbles->initData();
    EXPECT_EQ(bubbles->GetBubbleDateByKey("R").animName, "bubble_red");
    EXPECT_EQ(bubbles->GetBubbleDateByKey("G").animName, "bubble_green");
    EXPECT_EQ(bubbles->GetBubbleDateByKey("unknown").key, "SHORT");
    EXPECT_EQ(bubbles->GetBubbleDateByKey("r").key, "SHORT"); // keys are case-sensitive
    EXPECT_EQ(bubbles->GetBubbleDateByKey("").key, "SHORT");

    UpBubbleCSV* ups = UpBubbleCSV::SharedUpDate();
    ups->initData();
    ASSERT_EQ(ups->GetUpDate().size(), 3u);
    EXPECT_EQ(ups->GetUpDateByKey("CLOUD").animName, "cloud");
    EXPECT_EQ(ups->GetUpDateByKey("CLOUD").spare8, 5);
    // Each table falls back to its own last row, here WEB, and MOSS in the table below.
    EXPECT_EQ(ups->GetUpDateByKey("none").key, "WEB");
    EXPECT_EQ(ups->GetUpDateByKey("WEB").animFileCount, 3);

    DownBubbleCSV* downs = DownBubbleCSV::SharedDownDate();
    downs->initData();
    ASSERT_EQ(downs->GetDownDate().size(), 2u);
    const Down_Ddata ice = downs->GetDownDateByKey("ICE");
    EXPECT_EQ(ice.spare1, "i");
    EXPECT_EQ(ice.animFile, "anim/ice.ExportJson");
    EXPECT_EQ(ice.spare8, 1);
    EXPECT_EQ(downs->GetDownDateByKey("MOSS").spare8, 0); // short row
    EXPECT_EQ(downs->GetDownDateByKey("none").key, "MOSS");
}

TEST_F(TypeTablesTest, InitDataReadsTheFileOnlyOnce) {
    const std::string other = makeScratchFolder();
    // The first line is the header and gives no record, so this file holds the single row OTHER.
    writeFile(other, "Doc_CSV/PopBub.csv", "key\nOTHER\n");
    NewBCSVData* bubbles = NewBCSVData::SharedBubbleDate();
    bubbles->initData();
    useAssets(other);
    // The assets now point at the other folder, but the table is already loaded, so this call must
    // leave its five rows alone.
    bubbles->initData();
    EXPECT_EQ(bubbles->GetBubbleDate().size(), 5u);
    // OTHER isn't among the rows read first, so the lookup falls back to their last row, SHORT.
    EXPECT_EQ(bubbles->GetBubbleDateByKey("OTHER").key, "SHORT");

    // A fresh instance does read the other file.
    NewBCSVData::destroyInstance();
    NewBCSVData::SharedBubbleDate()->initData();
    ASSERT_EQ(NewBCSVData::SharedBubbleDate()->GetBubbleDate().size(), 1u);
    EXPECT_EQ(NewBCSVData::SharedBubbleDate()->GetBubbleDate()[0].key, "OTHER");
}

// With no rows there is no last row to fall back on. The lookup must then answer a blank record
// with zero numbers instead of indexing an empty vector.
TEST_F(TypeTablesTest, MissingTablesAreEmptyAndAnswerTheEmptyRecord) {
    useAssets(makeScratchFolder());
    NewBCSVData* bubbles = NewBCSVData::SharedBubbleDate();
    bubbles->initData();
    EXPECT_TRUE(bubbles->GetBubbleDate().empty());
    const BUBBLE_DATA none = bubbles->GetBubbleDateByKey("R");
    EXPECT_EQ(none.key, "");
    EXPECT_EQ(none.category, 0);
    EXPECT_EQ(none.animFileCount, 0);

    UpBubbleCSV::SharedUpDate()->initData();
    EXPECT_EQ(UpBubbleCSV::SharedUpDate()->GetUpDateByKey("CLOUD").key, "");
    DownBubbleCSV::SharedDownDate()->initData();
    EXPECT_EQ(DownBubbleCSV::SharedDownDate()->GetDownDateByKey("ICE").animName, "");
    // An absent file is reported once per table, by its asset path, and the game data simply stays
    // empty.
    for (const char* path :
         {"Doc_CSV/PopBub.csv", "Doc_CSV/PopBubUp.csv", "Doc_CSV/PopBubDown.csv"}) {
        EXPECT_EQ(countLogLines({path, "missing or empty"}), 1) << path;
    }
}

TEST_F(TypeTablesTest, IntegerColumnsReadTheirLeadingDigits) {
    const std::string root = makeScratchFolder();
    // Columns count from 0 at the key, as the header shows. Ten commas after the key put "3 files"
    // in column 10, animFileCount, and the next field in column 11, category.
    writeFile(root, "Doc_CSV/PopBub.csv",
              "key,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n"
              "A,,,,,,,,,,3 files,2\r\n"
              "B,,,,,,,,,,x,99999999999\r\n"
              "C,,,,,,,,,,-1,4,,tag\r\n");
    useAssets(root);
    NewBCSVData* bubbles = NewBCSVData::SharedBubbleDate();
    bubbles->initData();
    EXPECT_EQ(bubbles->GetBubbleDateByKey("A").animFileCount, 3);
    // Row A ends in "2\r", because lines are split at the newline alone. The number still reads as
    // 2, since parsing stops at the first character that is not a digit.
    EXPECT_EQ(bubbles->GetBubbleDateByKey("A").category, 2);
    // Text without leading digits, such as "x", reads as 0.
    EXPECT_EQ(bubbles->GetBubbleDateByKey("B").animFileCount, 0);
    EXPECT_EQ(bubbles->GetBubbleDateByKey("B").category, INT_MAX); // saturated, not undefined
    EXPECT_EQ(bubbles->GetBubbleDateByKey("C").animFileCount, -1);
    EXPECT_EQ(bubbles->GetBubbleDateByKey("C").scoreTag, "tag\r"); // CR stays on the last field
}

// The limit is 64 files: row A with exactly 64 is kept, while 65 and 2147483647 are refused. The
// row itself survives and can still be looked up by its key.
TEST_F(TypeTablesTest, AnimationFileCountsBeyondTheLimitAreLoggedAndLeaveTheRowWithoutFiles) {
    const std::string root = makeScratchFolder();
    writeFile(root, "Doc_CSV/PopBub.csv",
              "key,1,2,3,4,5,6,7,8,9,10,11,12,13\n"
              "A,,,,,,,,,a%d/a%d.ExportJson,64,0\n"
              "B,,,,,,,,,b%d/b%d.ExportJson,2147483647,0\n");
    // This table has fewer columns: the animation path is column 6 and its count column 7.
    writeFile(root, "Doc_CSV/PopBubUp.csv",
              "key,1,2,3,4,5,6,7,8\nCLOUD,,,,,,c%d.ExportJson,65,0\n");
    useAssets(root);
    NewBCSVData::SharedBubbleDate()->initData();
    UpBubbleCSV::SharedUpDate()->initData();
    EXPECT_EQ(NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey("A").animFileCount, 64);
    const BUBBLE_DATA huge = NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey("B");
    // The path is dropped together with the count, so the two members still agree that the row has
    // no animation files.
    EXPECT_EQ(huge.animFile, "");
    EXPECT_EQ(huge.animFileCount, 0);
    EXPECT_EQ(
        countLogLines({"Doc_CSV/PopBub.csv: line 3, column 11 (animFileCount)", "2147483647"}), 1);
    EXPECT_EQ(UpBubbleCSV::SharedUpDate()->GetUpDateByKey("CLOUD").animFile, "");
    EXPECT_EQ(countLogLines({"Doc_CSV/PopBubUp.csv: line 2, column 8 (animFileCount)", "65"}), 1);
}

} // namespace
