// The editor's level model: a load and save of every shipped level gives its bytes
// back, the checks name the cell of each fault, undo and redo walk the history, and
// a level the checks refuse is saved only as a draft beside its file.

#include "data/LevelCSVData.h"
#include "editor/EditedLevel.h"
#include "editor/EditorHistory.h"
#include "editor/EditorSession.h"
#include "editor/LevelChecks.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using editor::EditedLevel;
using editor::LevelProblem;

// Binary mode keeps line ends untouched, which the byte-for-byte comparisons rely on.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped levels are checked against these keys as well, so a level that uses a new bubble,
// cover or tile fails until its key is added here.
editor::TypeKeys tableKeys() {
    editor::TypeKeys keys;
    for (const char* colour : {"red", "orange", "yellow", "green", "blue", "purple"}) {
        keys.bubbleCategories[colour] = 0;
    }
    keys.bubbleCategories["air"] = 1;
    keys.bubbleCategories["lightning"] = 2;
    keys.bubbleCategories["rock"] = 3;
    keys.bubbleCategories["blackhole"] = 4;
    keys.bubbleCategories["cat"] = 5;
    keys.bubbleCategories["gem"] = 6;
    keys.colourCounts["gem"] = 6;
    keys.covers = {"cloud"};
    keys.tiles = {"star", "bigstar"};
    return keys;
}

/// Two full-ish rows of red and blue, a collect goal that the field holds.
EditedLevel smallLevel() {
    // Row 0 alternates into 6 red and 5 blue bubbles and row 1 adds 10 red, so a goal of 6 red is
    // well within reach. Whatever is not set here, such as stars and chances, stays as newLevel()
    // gives it, and the expected messages below depend on those values.
    EditedLevel level = editor::newLevel();
    for (int col = 0; col < 11; ++col) {
        level.placeBubble(0, col, col % 2 ? "blue" : "red", 0);
    }
    for (int col = 0; col < 10; ++col) {
        level.placeBubble(1, col, "red", 0);
    }
    level.goalNumber = 6;
    return level;
}

class EditorModelTest : public ::testing::Test {
protected:
    // The level data is a single instance shared by the whole process; freeing it keeps one test's
    // data out of the next.
    void TearDown() override { LevelCSVData::destroyInstance(); }
};

TEST_F(EditorModelTest, LoadAndSaveGiveEveryShippedLevelBack) {
    const fs::path folder = fs::path(BUBBLE_SOURCE_DIR) / "assets" / "Leveljson";
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string text = contents(entry.path());
        EditedLevel level;
        ASSERT_TRUE(editor::readLevelText(text, entry.path().string(), level)) << entry.path();
        // Equality of the text, not just of the parsed level, means that an editor save without
        // changes leaves a shipped file without a difference.
        EXPECT_EQ(editor::writeLevelText(level), text) << entry.path();
        EXPECT_TRUE(editor::checkLevel(level, tableKeys()).empty()) << entry.path();
        ++levels;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(levels, 60);
}

TEST_F(EditorModelTest, WrittenTextReadsBackToTheSameLevel) {
    EditedLevel level = smallLevel();
    // A tile, a cover and a gem are added so that the round trip covers more than plain bubbles.
    level.placeTile(1, 3, "star");
    level.placeCover(0, 4, "cloud");
    level.placeBubble(1, 5, "gem", 4);
    level.cells.back().T = 7; // members no rule reads are kept too
    EditedLevel again;
    ASSERT_TRUE(editor::readLevelText(editor::writeLevelText(level), "again", again));
    EXPECT_EQ(again, level);
}

TEST_F(EditorModelTest, ChecksNameTheCellOfEachFault) {
    struct Case {
        const char* name;
        std::function<void(EditedLevel&)> breakIt;
        LevelProblem expected;
    };
    // Each entry breaks a fresh small level in one way. A fault of a cell carries its row and
    // column, one of the whole level -1, -1. The chances start as three shares of 33, so raising
    // one to 50 makes 50 + 33 + 33 = 116.
    const std::vector<Case> cases = {
        {"loose bubble",
         [](EditedLevel& l) { l.placeBubble(4, 2, "red", 0); },
         {4, 2, "cell (4, 2): hangs from nothing"}},
        {"tile without bubble",
         [](EditedLevel& l) { l.placeTile(3, 1, "star"); },
         {3, 1, "cell (3, 1): tile star has no bubble on it"}},
        {"unknown bubble key",
         [](EditedLevel& l) { l.placeBubble(0, 3, "violet", 0); },
         {0, 3, "cell (0, 3): key violet is not in the bubble table"}},
        {"unknown cover",
         [](EditedLevel& l) { l.placeCover(0, 2, "fog"); },
         {0, 2, "cell (0, 2): cover fog is not in the up table"}},
        {"unknown tile",
         [](EditedLevel& l) { l.placeTile(0, 2, "moon"); },
         {0, 2, "cell (0, 2): tile moon is not in the down table"}},
        {"collect more than the field holds",
         [](EditedLevel& l) { l.goalNumber = 40; },
         {-1, -1, "goal: collect 40 red, only 19 to be had"}},
        {"tiles more than placed",
         [](EditedLevel& l) {
             l.goalKind = editor::kGoalTiles;
             l.goalKey = "star";
             l.placeTile(0, 0, "star");
             l.goalNumber = 2;
         },
         {-1, -1, "goal: uncover 2 tiles, only 1 placed"}},
        {"gems more than placed",
         [](EditedLevel& l) {
             // The goal's key is cat while the placed bubble's key is gem, and the check still
             // finds one gem.
             l.goalKind = editor::kGoalGems;
             l.goalKey = "cat";
             l.placeBubble(1, 2, "gem", 3);
             l.goalNumber = 2;
         },
         {-1, -1, "goal: break 2 gems, only 1 placed"}},
        {"chances do not add up",
         [](EditedLevel& l) { l.chances[0].P = 50; },
         {-1, -1, "chances: the percentages add up to 116, not 100"}},
        {"chance that cannot be shot",
         [](EditedLevel& l) { l.chances[2].Key = "rock"; },
         {-1, -1, "chances: rock cannot be shot"}},
        {"stars that do not rise",
         [](EditedLevel& l) { l.star2 = l.star3; },
         {-1, -1, "stars: 1000 / 5000 / 5000 do not rise from above 0"}},
    };
    // The unbroken level must have no problems, or the count of one below could not be put down to
    // the change made.
    ASSERT_TRUE(editor::checkLevel(smallLevel(), tableKeys()).empty());
    for (const Case& c : cases) {
        EditedLevel level = smallLevel();
        c.breakIt(level);
        const std::vector<LevelProblem> problems = editor::checkLevel(level, tableKeys());
        // Exactly one problem is allowed: a fault must be found without setting off a second
        // message for the same cause.
        ASSERT_EQ(problems.size(), 1u)
            << c.name << ": " << (problems.empty() ? "" : problems[0].text);
        EXPECT_EQ(problems[0], c.expected) << c.name << ": " << problems[0].text;
    }
}

TEST_F(EditorModelTest, EqualSharesRoundedDownAddUp) {
    for (int entries = 1; entries <= 6; ++entries) {
        std::vector<ObjChance> chances(entries);
        // Rounding down loses a remainder: three entries get 33 each, 99 in all, and six get 16
        // each, 96 in all. Such sums must still pass.
        editor::shareChancesEvenly(chances);
        EXPECT_TRUE(editor::chancesAddUp(chances)) << entries;
        chances[0].P -= 1;
        // Three entries now hold 98 and pass; a single entry holds 99 and fails, as one share
        // loses nothing to rounding.
        EXPECT_EQ(editor::chancesAddUp(chances), entries > 1)
            << entries; // one less is still a share
        // Adding 2 after taking 1 leaves the first share one above the even one.
        chances[0].P += 2;
        // Going over 100 is refused: three entries reach 100 and pass, four reach 101 and fail.
        EXPECT_EQ(editor::chancesAddUp(chances), 100 / entries * entries + 1 <= 100) << entries;
    }
    // An empty list would leave nothing to shoot, and it is refused.
    EXPECT_FALSE(editor::chancesAddUp({}));
}

TEST_F(EditorModelTest, UndoAndRedoWalkTheHistory) {
    editor::EditorHistory history;
    EditedLevel level = smallLevel();
    const EditedLevel first = level;
    // The state must be recorded before the change, because that copy is what undo() puts back
    // into the level passed to it.
    history.recordBefore(level);
    level.placeBubble(2, 0, "blue", 0);
    const EditedLevel second = level;
    history.recordBefore(level);
    level.eraseTop(0, 0);

    ASSERT_TRUE(history.undo(level));
    EXPECT_EQ(level, second);
    ASSERT_TRUE(history.undo(level));
    EXPECT_EQ(level, first);
    // At the oldest state undo() reports false, so a caller can tell that there was nothing to
    // take back.
    EXPECT_FALSE(history.undo(level));
    ASSERT_TRUE(history.redo(level));
    EXPECT_EQ(level, second);
    // A new change after an undo drops what could have been redone.
    history.recordBefore(level);
    level.placeBubble(2, 1, "red", 0);
    // The erased cell could still have been redone until the new change was recorded.
    EXPECT_FALSE(history.redo(level));
}

TEST_F(EditorModelTest, EraserTakesTheTopOfACellFirst) {
    EditedLevel level = smallLevel();
    level.placeTile(0, 1, "star");
    level.placeCover(0, 1, "cloud");
    // Each call takes one layer, in the order cover, bubble, tile. An "N" in F marks a cell
    // without a cover.
    ASSERT_TRUE(level.eraseTop(0, 1));
    EXPECT_EQ(level.cellAt(0, 1)->F, "N");
    ASSERT_TRUE(level.eraseTop(0, 1));
    EXPECT_EQ(level.cellAt(0, 1), nullptr);
    // The tile is kept apart from the bubble's cell, so it outlasts the cell and needs a third
    // call.
    EXPECT_NE(level.tileAt(0, 1), nullptr);
    ASSERT_TRUE(level.eraseTop(0, 1));
    EXPECT_EQ(level.tileAt(0, 1), nullptr);
    EXPECT_FALSE(level.eraseTop(0, 1));
}

TEST_F(EditorModelTest, ARefusedLevelIsSavedOnlyAsADraftBesideItsFile) {
    std::string pattern = (fs::temp_directory_path() / "bubble-editor-save-XXXXXX").string();
    // mkdtemp() writes the real folder name over the XXXXXX in place, so pattern can be used as
    // the path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "Level_3.json";
    const std::string shipped = editor::writeLevelText(smallLevel());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // session loads it.
    std::ofstream(file, std::ios::binary) << shipped;

    editor::EditorSession session(3, file.string(), tableKeys());
    session.load();
    ASSERT_EQ(session.level(), smallLevel());
    session.level().placeBubble(5, 5, "red", 0); // hangs from nothing
    editor::SaveResult saved = session.save();
    // A draft counts as written too; only the draft flag tells a caller that the level file itself
    // was not updated.
    EXPECT_TRUE(saved.written);
    EXPECT_TRUE(saved.draft);
    EXPECT_EQ(saved.path, (folder / "Level_3.draft.json").string());
    EXPECT_EQ(contents(file), shipped) << "the level file must stay as it was";
    // Saving a draft does not clear the mark for unsaved changes, as the level file still lacks
    // them.
    EXPECT_TRUE(session.changedSinceSave());

    // Opened again, the draft comes back; fixed, it is saved over the level.
    editor::EditorSession again(3, file.string(), tableKeys());
    again.load();
    // The stray bubble exists only in the draft, so finding it proves that load() prefers the
    // draft to the level file.
    EXPECT_NE(again.level().cellAt(5, 5), nullptr);
    again.level().eraseTop(5, 5);
    saved = again.save();
    EXPECT_FALSE(saved.draft);
    // The stray bubble was the only change, so erasing it must bring back the very same bytes.
    EXPECT_EQ(contents(file), shipped);
    // A draft left behind would be loaded next time in place of the newer level.
    EXPECT_FALSE(fs::exists(folder / "Level_3.draft.json"));
    fs::remove_all(folder);
}

} // namespace
