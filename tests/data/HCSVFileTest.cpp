/*
 * Tests the CSV reader from single lines up to whole files, and the number conversions used on its
 * fields. Lines are split into fields by two readers, one for plain and one for quoted fields;
 * rows then accumulate in the reader and are asked for by row and column. Lookups outside the
 * table answer with an empty string, so callers need no bounds checks. File tests go through the
 * asset root, while others feed text directly.
 */
#include "data/HCSVFile.h"
#include "DataTestSupport.h"
#include "data/NumberConversions.h"

#include <cstdlib>

namespace {

using datatest::DataTest;

// The line is passed to split directly; the stream argument only serves to reach the constructor
// that takes a separator.
std::vector<std::string> fieldsOf(const std::string& line, const std::string& separator = ",") {
    HCSVFile reader(std::cin, separator);
    // The old entry must be gone afterwards: split replaces the row's content, whereas StringSplit
    // below appends.
    std::vector<std::string> row{"left over"};
    reader.split(row, line);
    return row;
}

struct SplitCase {
    const char* line;
    std::vector<std::string> fields;
};

TEST(HCSVFileSplit, FieldsOfOneLine) {
    // An empty line has no fields at all, but a lone separator has two empty ones. A quote is
    // special only as the first character of a field or within a quoted one.
    const SplitCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"", {}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},         // separator inside quotes
        {"\"x\"\"y\"", {"x\"y"}},                   // doubled quote
        {"\"ab\"cd,e", {"abcd", "e"}},              // text after the closing quote
        {"\"ab\"c\"d,e", {"abc\"d", "e"}},          // a later quote is plain text
        {"\"open,to the end", {"open,to the end"}}, // no closing quote
        {"\"\",x", {"", "x"}},
        {"a\"b,c", {"a\"b", "c"}}, // a quote inside a plain field is plain text
        {"key,1\r", {"key", "1\r"}},
        {"\"a\"", {"a"}},
        {"\"a\",", {"a", ""}},
    };
    for (const SplitCase& test : cases) {
        EXPECT_EQ(fieldsOf(test.line), test.fields) << "line: " << test.line;
    }
}

// The separator string is a set of characters, not a sequence to match as a whole, so ";," splits
// at either.
TEST(HCSVFileSplit, EveryCharacterOfTheSeparatorEndsAField) {
    EXPECT_EQ(fieldsOf("a;b,c", ";,"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(fieldsOf("\"a\"x;b", ";"), (std::vector<std::string>{"ax", "b"}));
}

TEST(HCSVFileSplit, StringSplitDropsEmptyTokens) {
    std::vector<std::string> tokens{"kept"};
    // Suits cutting text into lines: runs of line feeds yield no empty lines, and tokens already
    // in the vector stay.
    HCSVFile::StringSplit("\n\nfirst\n\n\nsecond\nlast", tokens, '\n');
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "first", "second", "last"}));
    tokens.clear();
    HCSVFile::StringSplit("\n\n", tokens, '\n');
    EXPECT_TRUE(tokens.empty());
}

TEST(HCSVFileSplit, FieldReadersReturnTheEndingIndex) {
    HCSVFile reader;
    std::string field;
    // The result is the index of the separator, or the line's length when the field is the last
    // one: starting at 3, "cd" ends at 5. The field is overwritten, not appended to.
    EXPECT_EQ(reader.advplain("ab,cd", field, 0), 2u);
    EXPECT_EQ(field, "ab");
    EXPECT_EQ(reader.advplain("ab,cd", field, 3), 5u);
    EXPECT_EQ(field, "cd");
    // The start index is 1, just behind the opening quote. The doubled quote at 2 and 3 becomes
    // one, the quote at 5 closes, y is added as plain text, and the comma at 7 ends the field.
    EXPECT_EQ(reader.advquoted("\"q\"\"x\"y,z", field, 1), 7u);
    EXPECT_EQ(field, "q\"xy");
    // A start past the end reads nothing instead of running off the line.
    EXPECT_EQ(reader.advplain("ab", field, 9), 2u);
    EXPECT_EQ(field, "");
}

// Adds nothing to DataTest; it gives these tests their own suite name.
class HCSVFileTest : public DataTest {};

TEST_F(HCSVFileTest, PathsLeavingTheAssetFolderAreRefused) {
    HCSVFile reader;
    // The asset root is the "assets" folder and "csv" lies beside it, so the path would resolve.
    // The refusal is due to the path, not to an absent file.
    EXPECT_FALSE(reader.openFile("../csv/blank_line.csv")); // the file exists there
    EXPECT_EQ(reader.getRowCount(), 0u);
}

TEST_F(HCSVFileTest, EmptyLinesAreNotRows) {
    useAssets(std::string(BUBBLE_TEST_DATA_DIR) + "/csv");
    HCSVFile fromFile;
    ASSERT_TRUE(fromFile.openFile("blank_line.csv"));
    // The header is row 0 and the first data row is 1; the blank line takes up no row number.
    EXPECT_EQ(fromFile.getRowCount(), 2u);
    EXPECT_EQ(fromFile.getMaxColumns(), 2);
    EXPECT_STREQ(fromFile.getData(1, 0), "red");
    EXPECT_STREQ(fromFile.getData(1, 1), "1");
}

TEST_F(HCSVFileTest, QuotedFieldsAndMissingFinalLineFeed) {
    useAssets(std::string(BUBBLE_TEST_DATA_DIR) + "/csv");
    HCSVFile reader;
    ASSERT_TRUE(reader.openFile("quoted.csv"));
    ASSERT_EQ(reader.getRowCount(), 3u);
    // The widest row sets the column count, although the last row has only two fields.
    EXPECT_EQ(reader.getMaxColumns(), 3);
    EXPECT_STREQ(reader.getData(0, 1), "b,c");
    EXPECT_STREQ(reader.getData(0, 2), "d");
    EXPECT_STREQ(reader.getData(1, 1), "say \"hi\"");
    EXPECT_STREQ(reader.getData(2, 0), "last");
    EXPECT_STREQ(reader.getData(2, 1), "row");
    // The last row is short: its third column answers "".
    EXPECT_STREQ(reader.getData(2, 2), "");
}

TEST_F(HCSVFileTest, CarriageReturnsStayOnTheLastField) {
    useAssets(std::string(BUBBLE_TEST_DATA_DIR) + "/csv");
    HCSVFile reader;
    ASSERT_TRUE(reader.openFile("crlf.csv"));
    ASSERT_EQ(reader.getRowCount(), 3u);
    EXPECT_STREQ(reader.getData(0, 1), "count\r");
    EXPECT_STREQ(reader.getData(1, 0), "R");
    EXPECT_STREQ(reader.getData(1, 1), "12\r");
    // The conversion stops at the carriage return, so numbers from such files are right, while
    // text in the last column has to be compared with the return included.
    EXPECT_EQ(content::decimalInt(reader.getData(1, 1)), 12);
}

TEST_F(HCSVFileTest, LookupsOutsideTheTableAnswerEmpty) {
    HCSVFile reader;
    reader.readText("h1,h2,h3\nlong,row,here\nshort\n");
    EXPECT_EQ(reader.getMaxColumns(), 3);
    EXPECT_STREQ(reader.getData(2, 0), "short");
    // Three kinds of miss give the same answer: a field lacking in a short row, a row past the
    // end, and a column far beyond the widest row.
    EXPECT_STREQ(reader.getData(2, 1), "");
    EXPECT_STREQ(reader.getData(2, 2), "");
    EXPECT_STREQ(reader.getData(3, 0), "");
    EXPECT_STREQ(reader.getData(0, 99), "");
}

TEST_F(HCSVFileTest, FindColsDataFindsTheFirstExactMatch) {
    HCSVFile reader;
    reader.readText("key,v\nR,1\nr,2\nR,3\nshort\n");
    EXPECT_EQ(reader.findColsData(0, "key"), 0); // the header counts as row 0
    EXPECT_EQ(reader.findColsData(0, "R"), 1);
    // Matching respects case, so "r" passes over the "R" in row 1.
    EXPECT_EQ(reader.findColsData(0, "r"), 2);
    EXPECT_EQ(reader.findColsData(1, "3"), 3);
    // Searching for an empty string finds the first row without that field, here row 4, because
    // rows 0 to 3 all have a second column.
    EXPECT_EQ(reader.findColsData(1, ""), 4); // the short row's missing field
    EXPECT_EQ(reader.findColsData(0, "Q"), -1);
    // A negative column is answered like a value that is not there, with -1.
    EXPECT_EQ(reader.findColsData(-1, "R"), -1);
}

TEST_F(HCSVFileTest, MissingFileAddsNothing) {
    HCSVFile reader;
    EXPECT_FALSE(reader.openFile("Doc_CSV/NoSuchTable.csv"));
    // A null path is accepted and reported as a failure, leaving the reader as it was.
    EXPECT_FALSE(reader.openFile(nullptr));
    EXPECT_EQ(reader.getRowCount(), 0u);
    EXPECT_EQ(reader.getMaxColumns(), 0);
    EXPECT_STREQ(reader.getData(0, 0), "");
}

TEST_F(HCSVFileTest, SecondFileAppendsAndOnlyRaisesMaxColumns) {
    HCSVFile reader;
    reader.readText("a,b,c\n");
    reader.readText("d\n");
    EXPECT_EQ(reader.getRowCount(), 2u);
    // The second text has only one column, yet the maximum stays 3: it describes all rows read so
    // far.
    EXPECT_EQ(reader.getMaxColumns(), 3);
    EXPECT_STREQ(reader.getData(1, 0), "d");
}

TEST_F(HCSVFileTest, ReadRecordsCarriesTheRecordAndFillsShortRows) {
    HCSVFile reader;
    reader.readText("h0,h1,h2\nA,1,x\nB\n");
    std::vector<std::vector<std::string>> records;
    // The record passed in already has three slots, which lets the callback assign by column index
    // without growing it.
    reader.readRecords(records, std::vector<std::string>(3),
                       [](std::vector<std::string>& record, unsigned column, const char* text) {
                           record[column] = text;
                       });
    // Two records from three rows, since the header row is skipped.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"A", "1", "x"}));
    // Nothing of the previous row's "1" and "x" shows through: missing fields of a short row end
    // up empty.
    EXPECT_EQ(records[1], (std::vector<std::string>{"B", "", ""}));
}

TEST_F(HCSVFileTest, SharedInstanceIsCreatedOnceAndDeleted) {
    HCSVFile* shared = HCSVFile::sharedHCSVFile();
    EXPECT_EQ(HCSVFile::sharedHCSVFile(), shared);
    EXPECT_EQ(shared->getRowCount(), 0u);
    shared->readText("a,b\n");
    // Text read through one pointer is visible through the next call, because both refer to the
    // same reader.
    EXPECT_EQ(HCSVFile::sharedHCSVFile()->getRowCount(), 1u);
    HCSVFile::destroyInstance();
    // The next call makes a new, empty reader with the "," separator.
    HCSVFile* fresh = HCSVFile::sharedHCSVFile();
    EXPECT_EQ(fresh->getRowCount(), 0u);
    fresh->readText("x,y\n");
    EXPECT_STREQ(fresh->getData(0, 1), "y");
    HCSVFile::destroyInstance();
    HCSVFile::destroyInstance(); // a second call is harmless
}

TEST(NumberConversions, SaturateInsteadOfOverflowing) {
    EXPECT_EQ(content::decimalInt(""), 0);
    // Leading blanks are skipped and reading ends at the first character that is no digit; text
    // without a number gives 0.
    EXPECT_EQ(content::decimalInt(" 42abc"), 42);
    EXPECT_EQ(content::decimalInt("-7"), -7);
    EXPECT_EQ(content::decimalInt("abc"), 0);
    // Values beyond the range of int are clamped to its nearest limit instead of wrapping round.
    EXPECT_EQ(content::decimalInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(content::decimalInt("-99999999999999999999"), INT_MIN);
    EXPECT_EQ(content::truncateToInt(2.7), 2);
    // Truncation goes towards zero; rounding down would give -3.
    EXPECT_EQ(content::truncateToInt(-2.7), -2);
    EXPECT_EQ(content::truncateToInt(1e300), INT_MAX);
    EXPECT_EQ(content::truncateToInt(-1e300), INT_MIN);
    EXPECT_FLOAT_EQ(content::decimalFloat("1.5x"), 1.5f);
    EXPECT_EQ(content::decimalFloat(""), 0.0f);
    // Floats are not clamped as ints are: 1e300 exceeds the float range and becomes infinity, so
    // callers that need finite values must check for that.
    EXPECT_TRUE(std::isinf(content::narrowToFloat(1e300)));
    EXPECT_FLOAT_EQ(content::narrowToFloat(1.99), 1.99f);
}

} // namespace
