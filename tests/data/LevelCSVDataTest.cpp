/*
 * Checks how the level singleton turns level JSON into cells, chances, star marks and a goal, and
 * what it does with members or whole levels it can't use. A test loads through InitLveleData(),
 * which takes a level number, or loadLevelText(), which takes the JSON itself, then compares
 * public members and counts the captured log lines. Loads within a test hit the same instance, so
 * a later load has to replace what an earlier one stored. The expected numbers mirror the level
 * assets, so the two must change together.
 */
#include "data/LevelCSVData.h"
#include "DataTestSupport.h"

#include <climits>

namespace {

class LevelCSVDataTest : public datatest::DataTest {
protected:
    // The singleton outlives the fixture object. Without destroyInstance() the cells of one test
    // would still be there when StartsEmpty checks the defaults. The base teardown has to be
    // called by hand because this override replaces it.
    void TearDown() override {
        LevelCSVData::destroyInstance();
        DataTest::TearDown();
    }

    LevelCSVData& level() { return *LevelCSVData::getInstance(); }
};

TEST_F(LevelCSVDataTest, StartsEmpty) {
    EXPECT_EQ(LevelCSVData::getInstance(), &level());
    EXPECT_TRUE(level().bubbleCells.empty());
    EXPECT_TRUE(level().objChances.empty());
    EXPECT_EQ(level().goalKey, "");
    EXPECT_EQ(level().ballNumber, 0);
}

TEST_F(LevelCSVDataTest, ReadsEveryMember) {
    level().InitLveleData(1);
    const LevelCSVData& data = level();

    // A size is checked with ASSERT_EQ, which ends the test on a mismatch, before the indexing
    // below could read past the end of the vector.
    ASSERT_EQ(data.objChances.size(), 2u);
    EXPECT_EQ(data.objChances[0].Key, "R");
    EXPECT_EQ(data.objChances[0].P, 40);
    EXPECT_FALSE(data.objChances[0].seen);
    EXPECT_EQ(data.objChances[1].Key, "G");
    EXPECT_EQ(data.objChances[1].P, 60);

    ASSERT_EQ(data.bubbleCells.size(), 3u);
    const LEVELDATA& gem = data.bubbleCells[1];
    EXPECT_EQ(gem.key, "GEM");
    // The limit on y depends on x: (1, 9) is kept here, while the log test below sees (1, 10)
    // refused, and (198, 10) is kept again.
    EXPECT_EQ(gem.x, 1);
    EXPECT_EQ(gem.y, 9);
    EXPECT_EQ(gem.T, 0);
    EXPECT_EQ(gem.I, 1);
    EXPECT_EQ(gem.C, 3);
    EXPECT_EQ(gem.F, "CLOUD");
    EXPECT_EQ(data.bubbleCells[0].T, 1);
    EXPECT_EQ(data.bubbleCells[0].F, "N");
    EXPECT_EQ(data.bubbleCells[2].x, 198); // the last cell of the grid is inside
    EXPECT_EQ(data.bubbleCells[2].y, 10);

    ASSERT_EQ(data.subs.size(), 1u);
    EXPECT_EQ(data.subs[0].key, "CLOUD");
    EXPECT_EQ(data.subs[0].T, 4);
    ASSERT_EQ(data.tiles.size(), 2u);
    EXPECT_EQ(data.tiles[0].key, "ICE");
    EXPECT_EQ(data.tiles[0].x, 2);
    EXPECT_EQ(data.tiles[0].y, 3);
    EXPECT_EQ(data.tiles[0].T, 5);

    EXPECT_EQ(data.star1, 1000);
    EXPECT_EQ(data.star2, 2000);
    EXPECT_EQ(data.star3, 3000);
    EXPECT_EQ(data.levelType, 0);
    EXPECT_EQ(data.goalNumber, 2);
    EXPECT_EQ(data.goalKey, "ICE");
    EXPECT_EQ(data.ballNumber, 25);
    // A level with nothing odd in it must load silently, so a new warning that fires on good data
    // fails here.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LevelCSVDataTest, OddMembersLoadAsTheyCan) {
    // Level 1 goes first to fill the lists. The empty lists below then show that the second load
    // cleared them, not that they were never filled.
    level().InitLveleData(1);
    level().InitLveleData(2);
    const LevelCSVData& data = level();

    // Absent "ObjChance" empties the list; "sub" that is not an array does too.
    EXPECT_TRUE(data.objChances.empty());
    EXPECT_TRUE(data.subs.empty());

    // Two cells on (3, 4) are both kept, in file order; the cell without "key" and "F"
    // takes "N" for both, and missing numbers read as 0.
    ASSERT_EQ(data.bubbleCells.size(), 3u);
    EXPECT_EQ(data.bubbleCells[0].key, "R");
    EXPECT_EQ(data.bubbleCells[1].key, "G");
    EXPECT_EQ(data.bubbleCells[1].x, 3);
    EXPECT_EQ(data.bubbleCells[1].y, 4);
    EXPECT_EQ(data.bubbleCells[1].T, 7);
    EXPECT_EQ(data.bubbleCells[0].T, 0);
    EXPECT_EQ(data.bubbleCells[0].I, 0);
    EXPECT_EQ(data.bubbleCells[0].C, 0);
    EXPECT_EQ(data.bubbleCells[2].key, "N");
    EXPECT_EQ(data.bubbleCells[2].F, "N");
    EXPECT_EQ(data.bubbleCells[2].I, 1);

    // The file's tile[0] lies outside the grid and is dropped, so index 0 here is a later element
    // of the file. Positions in the loaded lists need not match positions in the JSON.
    ASSERT_EQ(data.tiles.size(), 1u);
    EXPECT_EQ(data.tiles[0].x, 4);

    EXPECT_EQ(data.star1, 10);
    EXPECT_EQ(data.star2, 0);
    EXPECT_EQ(data.star3, 30);
    EXPECT_EQ(data.levelType, 2);
    EXPECT_EQ(data.goalNumber, 3);
    EXPECT_EQ(data.goalKey, "");
    EXPECT_EQ(data.ballNumber, 12); // a fraction is truncated
}

TEST_F(LevelCSVDataTest, ProblemsAreLoggedWithFileElementAndCell) {
    level().InitLveleData(2);
    const char* file = "Leveljson/Level_2.json";
    // The index in a log line is the element's position in the file, so bubble[3] to bubble[6] can
    // be named although just three cells were kept.
    EXPECT_EQ(countLogLines({file, "bubble[3]", "(200, 0)", "outside the grid"}), 1);
    EXPECT_EQ(countLogLines({file, "bubble[4]", "(1, 10)", "outside the grid"}), 1);
    EXPECT_EQ(countLogLines({file, "bubble[5]", "(-1, 0)", "outside the grid"}), 1);
    EXPECT_EQ(countLogLines({file, "tile[0]", "(1, 10)", "outside the grid"}), 1);
    EXPECT_EQ(countLogLines({file, "bubble[6]", "not an object"}), 1);
    EXPECT_EQ(countLogLines({file, "bubble[2]", "\"key\" is missing", "\"N\""}), 1);
    EXPECT_EQ(countLogLines({file, "bubble[2]", "\"F\" is missing", "\"N\""}), 1);
    EXPECT_EQ(countLogLines({file, "LevelType", "\"Key\" is missing"}), 1);
    // The shared text alone gives the total: three bubbles and one tile, 3 + 1 = 4. A further cell
    // refused by mistake would raise it.
    EXPECT_EQ(countLogLines({"outside the grid"}), 4);
    EXPECT_EQ(countLogLines({file, "\"sub\" is not an array"}), 1);
    EXPECT_EQ(countLogLines({"ObjChance"}), 0); // absent, which is not a problem
}

TEST_F(LevelCSVDataTest, ALevelThatCannotBePlayedIsRefusedByNameAndLeavesNothingBehind) {
    // Levels 0 and -1 form ordinary paths and fail because no usable file is there. Levels 6 and 7
    // do have a file, but their ball counts fall on either side of the range 1 to 9999.
    const struct {
        int level;
        const char* file;
        const char* problem;
    } cases[] = {
        {3, "Leveljson/Level_3.json", "missing or empty"},
        {4, "Leveljson/Level_4.json", "not a JSON object"}, // cut off
        {5, "Leveljson/Level_5.json", "not a JSON object"}, // an array
        {0, "Leveljson/Level_0.json", "missing or empty"},
        {-1, "Leveljson/Level_-1.json", "missing or empty"},
        {6, "Leveljson/Level_6.json", "\"BallNumber\" is 0, not 1 to 9999"},
        {7, "Leveljson/Level_7.json", "\"BallNumber\" is 2147483647, not 1 to 9999"},
    };
    for (const auto& test : cases) {
        // A good level is loaded in each round so that the members hold real values. If this load
        // failed, the checks for emptiness below would pass without proving anything, hence the
        // ASSERT.
        ASSERT_TRUE(level().InitLveleData(1));
        // Clearing after the good load means the exact count below sees just the lines of the
        // refused one.
        logLines.clear();
        EXPECT_FALSE(level().InitLveleData(test.level)) << "level " << test.level;
        EXPECT_EQ(countLogLines({test.file, "cannot be played", test.problem}), 1)
            << "level " << test.level;
        EXPECT_EQ(logLines.size(), 1u) << "one line names the file and the problem";
        // levelProblem() must give the same reason as the log. It may not log anything itself, or
        // the final count of one line would fail.
        EXPECT_NE(level().levelProblem(test.level).find(test.problem), std::string::npos);
        EXPECT_TRUE(level().bubbleCells.empty()) << "no other level stands in";
        EXPECT_TRUE(level().objChances.empty());
        EXPECT_EQ(level().goalKey, "");
        EXPECT_EQ(level().ballNumber, 0);
        EXPECT_EQ(level().star3, 0);
        // Asking for the refused level again must not repeat the message.
        level().InitLveleData(test.level);
        EXPECT_EQ(logLines.size(), 1u) << "refused once, logged once";
    }
    EXPECT_EQ(level().levelProblem(1), "");
}

TEST_F(LevelCSVDataTest, WrongMemberTypesReadAsMissing) {
    // The second argument is just the name that log lines use; no such file is needed. This load
    // succeeds with a huge "BallNumber", so the 1 to 9999 check belongs to InitLveleData(), not to
    // loadLevelText().
    ASSERT_TRUE(level().loadLevelText(
        R"({"ObjChance": [{"Key": 5, "P": "40"}], "bubble": [{"key": "R", "x": "1", "y": true,
            "F": null}], "Star": [1, 2, 3], "LevelType": {"Type": 1.9, "Number": -2.5,
            "Key": "R"}, "BallNumber": 1e12})",
        "inline.json"));
    ASSERT_EQ(level().objChances.size(), 1u);
    EXPECT_EQ(level().objChances[0].Key, "");
    EXPECT_EQ(level().objChances[0].P, 0);
    ASSERT_EQ(level().bubbleCells.size(), 1u);
    EXPECT_EQ(level().bubbleCells[0].x, 0);
    EXPECT_EQ(level().bubbleCells[0].y, 0);
    EXPECT_EQ(level().bubbleCells[0].F, "N");
    EXPECT_EQ(level().star1, 0);
    // Fractions are cut toward zero: 1.9 becomes 1 and -2.5 becomes -2, where rounding down would
    // give -3.
    EXPECT_EQ(level().levelType, 1);
    EXPECT_EQ(level().goalNumber, -2);
    // 1e12 doesn't fit an int, and a plain conversion of such a double is undefined in C++, so the
    // reader has to clamp it to INT_MAX.
    EXPECT_EQ(level().ballNumber, INT_MAX);
    // Each pair names the element and its problem. Members of the outermost object are reported
    // under "root".
    const struct {
        const char* where;
        const char* problem;
    } logged[] = {
        {"ObjChance[0]", "\"Key\" is not a string"},
        {"ObjChance[0]", "\"P\" is not a number; read as 0"},
        {"bubble[0]", "\"x\" is not a number; read as 0"},
        {"bubble[0]", "\"y\" is not a number; read as 0"},
        {"bubble[0]", "\"F\" is not a string"},
        {"root", "\"Star\" is not an object; read as zeros"},
    };
    for (const auto& line : logged) {
        EXPECT_EQ(countLogLines({"inline.json", line.where, line.problem}), 1) << line.problem;
    }
    // "T", "I" and "C" are missing, which is not a problem.
    EXPECT_EQ(countLogLines({"\"T\""}), 0);
}

} // namespace
