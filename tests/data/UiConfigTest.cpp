/*
 * Checks how the UI settings singleton is filled from JSON, how it finds the tutorial for a level,
 * and how it counts the level files. InitUiConfig() reads an asset path, while loadConfigText()
 * takes the text directly plus a name for log lines. Text that isn't a JSON object leaves the
 * earlier settings in place; a valid object replaces the lists, even with empty ones. The count of
 * level files is separate from the JSON and is cached in the same instance.
 */
#include "data/UiConfig.h"
#include "DataTestSupport.h"

namespace {

class UiConfigTest : public datatest::DataTest {
protected:
    // Besides the settings, the instance holds the cached level count, which would otherwise carry
    // over and give the next test an answer from other assets.
    void TearDown() override {
        UiConfig::destroyInstance();
        DataTest::TearDown();
    }

    UiConfig& config() { return *UiConfig::getInstance(); }
    // Loads the shared sample settings. Tests on special input pass their own text to
    // loadConfigText() instead.
    void load() { config().InitUiConfig("UI/ui_cfg.json"); }
};

TEST_F(UiConfigTest, StartsEmpty) {
    EXPECT_FALSE(config().debug);
    EXPECT_EQ(config().initgold, 0);
    EXPECT_EQ(config().addThreeShots, 0);
    // -1 means that the level files have not been counted yet. It is kept apart from 0, which
    // means that they were counted and none was found.
    EXPECT_EQ(config().maxConfigLevel, -1);
    EXPECT_TRUE(config().shop.empty());
}

TEST_F(UiConfigTest, ScalarsAndSmallObjects) {
    load();
    EXPECT_FALSE(config().debug); // 1 is not the literal true
    EXPECT_EQ(config().initgold, 500);
    EXPECT_EQ(config().levelCount, 60);
    EXPECT_EQ(config().addThreeShots, 3);
    EXPECT_EQ(config().mainskill.first, 2);
    // Fractions are compared with EXPECT_FLOAT_EQ, which allows a few units in the last place,
    // because values such as 0.7 have no exact binary form.
    EXPECT_FLOAT_EQ(config().mainskill.fscal, 1.5f);
    EXPECT_EQ(config().mainskill.second, 1);
    EXPECT_FLOAT_EQ(config().mainskill.sscal, 1.25f);
    EXPECT_EQ(config().mainskill.three, 0);
    EXPECT_FLOAT_EQ(config().mainskill.tscal, 1.0f);
    EXPECT_FLOAT_EQ(config().selectedskill.tscal, 0.7f);
    EXPECT_EQ(config().mainadd5.goldnumber, 90);
    EXPECT_EQ(config().mainadd5.addbubblenum, 5);
    EXPECT_EQ(config().lavebubbleparam.atlaspng, "font/shots.png");
    EXPECT_EQ(config().lavebubbleparam.width, 24);
    EXPECT_EQ(config().lavebubbleparam.height, 32);
    EXPECT_FLOAT_EQ(config().lavebubbleparam.scal, 0.75f);
    EXPECT_EQ(config().mainlvparam.fontsize, 30);
    EXPECT_EQ(config().mainlvparam.colorb, 230);
    EXPECT_EQ(config().mainlvparam.fonttype, "fonts/DejaVuSans-Bold.ttf");
}

// The cases run on one instance, and true comes first, so the false expected next also shows that
// a load can switch the flag off again.
TEST_F(UiConfigTest, DebugIsSetOnlyByTrue) {
    const struct {
        const char* text;
        bool debug;
    } cases[] = {{R"({"debug": true})", true},
                 {R"({"debug": false})", false},
                 {R"({"debug": 1})", false},
                 {R"({"debug": "true"})", false},
                 {R"({"initgold": 1})", false}};
    for (const auto& test : cases) {
        ASSERT_TRUE(config().loadConfigText(test.text, "inline.json"));
        EXPECT_EQ(config().debug, test.debug) << test.text;
    }
    // 1 and "true" are not read as true, and each says so.
    EXPECT_EQ(countLogLines({"inline.json", "\"debug\" is not true or false; read as false"}), 2);
}

// The accepted range is 0 to 10000, both ends included. A value outside it costs just this
// setting: the load still succeeds, which is why it is asserted to return true.
TEST_F(UiConfigTest, ALevelCountTheMapCannotHoldIsLoggedAndReadAsZero) {
    const struct {
        const char* text;
        int levelCount;
        int lines;
    } cases[] = {{R"({"levelCount": 10000})", 10000, 0},
                 {R"({"levelCount": 2147483647})", 0, 1},
                 {R"({"levelCount": 1e300})", 0, 1},
                 {R"({"levelCount": -3})", 0, 1}};
    for (const auto& test : cases) {
        // Emptied for each case, so that the expected number of lines applies to that case alone.
        logLines.clear();
        ASSERT_TRUE(config().loadConfigText(test.text, "inline.json"));
        EXPECT_EQ(config().levelCount, test.levelCount) << test.text;
        EXPECT_EQ(countLogLines({"inline.json", "\"levelCount\"", "not 0 to 10000"}), test.lines)
            << test.text;
    }
}

TEST_F(UiConfigTest, ShopAndSkills) {
    load();
    ASSERT_EQ(config().shop.size(), 2u);
    EXPECT_EQ(config().shop[0].pricestr, "$1.99");
    // Compared exactly, unlike the other fractions: the stored price must be the same float as the
    // literal 1.99f.
    EXPECT_EQ(config().shop[0].price, 1.99f);
    EXPECT_EQ(config().shop[0].goldstr, "x200");
    EXPECT_EQ(config().shop[0].goldnumber, 200);
    EXPECT_EQ(config().shop[1].discountstr, "20%");

    // Positions are skill ids, so an element that is not an object stays as an empty entry.
    ASSERT_EQ(config().skillitems.size(), 4u);
    const SKILLITEMS& fire = config().skillitems[0];
    EXPECT_EQ(fire.skillth, 0);
    EXPECT_EQ(fire.options[0].picpath, "skill/fire.png");
    EXPECT_FLOAT_EQ(fire.options[0].scal, 0.8f);
    EXPECT_EQ(fire.options[1].beishunumber, 2); // 2.7 truncated
    EXPECT_EQ(fire.options[1].beishustr, "x3");
    EXPECT_EQ(fire.options[1].goldnumber, 270);
    // An entry has room for three options, so reading has to stop there even when the file lists
    // more.
    EXPECT_EQ(fire.options[2].goldstr, "400"); // the fourth option is not kept

    const SKILLITEMS& bomb = config().skillitems[1];
    EXPECT_EQ(bomb.options[0].goldnumber, 150);
    EXPECT_EQ(bomb.options[1].beishustr, ""); // missing options are empty
    EXPECT_EQ(bomb.options[2].goldnumber, 0);

    // This 0 is the default of an empty entry, not an id. It equals the id of the first skill, so
    // skillth alone can't tell the two apart.
    EXPECT_EQ(config().skillitems[2].skillth, 0);
    EXPECT_EQ(config().skillitems[2].options[0].picpath, "");
    // Here the element is an object, so its id is read and just its options stay empty. Entry 2
    // lost both.
    EXPECT_EQ(config().skillitems[3].skillth, 3); // "param" not an array: no options
    EXPECT_EQ(config().skillitems[3].options[0].beishustr, "");
    EXPECT_EQ(countLogLines({"UI/ui_cfg.json", "skillitems[2]", "not an object"}), 1);
    EXPECT_EQ(countLogLines({"UI/ui_cfg.json", "skillitems[3]", "\"param\" is not an array"}), 1);

    ASSERT_EQ(config().initskill.size(), 2u);
    // In this list the position is not the skill id: index 1 holds skill 2, so code must go by
    // skillth.
    EXPECT_EQ(config().initskill[1].skillth, 2);
    EXPECT_EQ(config().initskill[1].num, 1);
}

TEST_F(UiConfigTest, StylesAndCombos) {
    load();
    ASSERT_EQ(config().goalmaps.size(), 1u);
    const GOALMAP& goal = config().goalmaps[0];
    EXPECT_EQ(goal.key, "ICE");
    EXPECT_EQ(goal.name, "goal_ice");
    EXPECT_FLOAT_EQ(goal.armscal, 0.8f);
    EXPECT_FLOAT_EQ(goal.delay, 0.25f);
    // The trailing underscore is needed because static is a C++ keyword.
    EXPECT_EQ(goal.static_, "ice_Static");
    EXPECT_EQ(goal.fly, "ice_Fly");
    EXPECT_EQ(goal.collect, "ice_Collect");
    EXPECT_EQ(goal.remove, "ice_Remove");
    EXPECT_EQ(goal.armpath, "anim/ice.ExportJson");

    ASSERT_EQ(config().scoreparam.size(), 2u);
    EXPECT_EQ(config().scoreparam[0].socre, 10);
    EXPECT_TRUE(config().scoreparam[0].setcolor);
    EXPECT_FALSE(config().scoreparam[1].setcolor); // 1 is not true
    EXPECT_FLOAT_EQ(config().scoreparam[0].scaly, 1.2f);
    EXPECT_EQ(config().scoreparam[1].height, 40);
    ASSERT_EQ(config().bigscoreparam.size(), 1u);
    EXPECT_EQ(config().bigscoreparam[0].atlaspng, "font/big.png");

    ASSERT_EQ(config().encourage.size(), 1u);
    EXPECT_EQ(config().encourage[0].str, "Good");
    EXPECT_EQ(config().encourage[0].num, 4);
    ASSERT_EQ(config().lavebubblecolor.size(), 1u);
    EXPECT_FLOAT_EQ(config().lavebubblecolor[0].scaly, 1.3f);
    // at() throws when the list is empty, so the test fails cleanly without a size check first,
    // where [0] would be undefined behaviour.
    EXPECT_EQ(config().buy_notice.at(0).noticestr, "Burns a row");
    EXPECT_EQ(config().selected_notice.at(0).noticestr, "Uncover the tiles");
    EXPECT_EQ(config().scrollviewbg.at(0).bgpath, "map/bg1.png");
    EXPECT_EQ(config().scrollmenupic.at(0).starnumber, 3);

    ASSERT_EQ(config().ComboFont.size(), 1u);
    EXPECT_EQ(config().ComboFont[0].heigh, 50);
    ASSERT_EQ(config().ComboFontParam.size(), 1u);
    EXPECT_EQ(config().ComboFontParam[0].exchangebone, "number");
    EXPECT_EQ(config().ComboFontParam[0].addstr, "x");
    EXPECT_FLOAT_EQ(config().ComboFontParam[0].persety, 0.75f);
    EXPECT_EQ(config().ComboArm.at(0).armpath, "anim/combo.ExportJson");
    ASSERT_EQ(config().ComboArmParam.size(), 1u);
    EXPECT_TRUE(config().ComboArmParam[0].current);
    EXPECT_EQ(config().ComboArmParam[0].displayname, "fx_Play");
}

// Tutorials are matched by their level, not by position. A level without one still gets an answer,
// the first tutorial, so callers need getHaveGuid() to learn whether it really belongs to that
// level.
TEST_F(UiConfigTest, TutorialsByLevel) {
    load();
    EXPECT_TRUE(config().getHaveGuid(1));
    EXPECT_FALSE(config().getHaveGuid(2));
    EXPECT_TRUE(config().getHaveGuid(3));
    // Taken by value, so this copy stays valid whatever is loaded later.
    const GUIDPARAM first = config().getGuidPicArray(1);
    ASSERT_EQ(first.pages.size(), 2u);
    EXPECT_EQ(first.pages[1].picname, "guide/match.png");
    EXPECT_EQ(first.pages[1].fontsize, 26);
    EXPECT_EQ(first.pages[1].noticestr, "Match three");
    EXPECT_EQ(config().getGuidPicArray(3).pages.at(0).noticestr, "Bombs");
    EXPECT_EQ(config().getGuidPicArray(2).level, 1); // none for level 2: the first one

    // An empty object is valid and counts as a successful load, which clears the tutorials. With
    // no first one left to fall back on, the answer has no pages.
    ASSERT_TRUE(config().loadConfigText("{}", "empty.json"));
    EXPECT_FALSE(config().getHaveGuid(1));
    EXPECT_TRUE(config().getGuidPicArray(1).pages.empty());
}

// A load is all or nothing. The cut-off text names "initgold" as 1 before it breaks off, yet the
// value stays 500, so nothing may be stored until the whole text has parsed.
TEST_F(UiConfigTest, MissingOrInvalidFileChangesNothing) {
    load();
    for (const char* text : {"", "not json", "[1, 2]", "{\"initgold\": 1,"}) {
        logLines.clear();
        EXPECT_FALSE(config().loadConfigText(text, "bad.json"));
        EXPECT_EQ(config().initgold, 500);
        EXPECT_EQ(config().shop.size(), 2u);
        // *text is the first character, which is zero for an empty string, so the expected message
        // differs between empty and malformed text.
        EXPECT_EQ(countLogLines({"bad.json", *text ? "not a JSON object" : "missing or empty",
                                 "stays as it was"}),
                  1)
            << text;
    }
    logLines.clear();
    config().InitUiConfig("UI/missing.json");
    // A null path must be tolerated and, like a missing file, leave the settings alone.
    config().InitUiConfig(nullptr);
    EXPECT_EQ(config().initgold, 500);
    EXPECT_EQ(countLogLines({"UI/missing.json", "missing or empty"}), 1);
}

TEST_F(UiConfigTest, ALoadReplacesEveryList) {
    load();
    // The first load logs an "is not an array" line of its own, for the "param" of skillitems[3].
    // Left in, it would spoil the total of 1 expected below.
    logLines.clear();
    ASSERT_TRUE(config().loadConfigText(
        R"({"shop": {"pricestr": "x"}, "mainskill": 5, "skillitems": [], "initgold": "9"})",
        "second.json"));
    EXPECT_TRUE(config().shop.empty());       // not an array
    EXPECT_TRUE(config().skillitems.empty()); // an empty array
    EXPECT_TRUE(config().goalmaps.empty());   // missing
    EXPECT_EQ(config().mainskill.first, 0);   // not an object: zeros
    EXPECT_EQ(config().mainlvparam.fonttype, "");
    EXPECT_EQ(config().initgold, 0);
    // The new text has no such member, yet the value from the first load is still there. A missing
    // list is emptied, but this missing number is not zeroed.
    EXPECT_EQ(config().addThreeShots, 3);
    EXPECT_EQ(countLogLines({"second.json", "root", "\"shop\" is not an array"}), 1);
    EXPECT_EQ(countLogLines({"is not an array"}), 1); // a missing list is not a problem
    EXPECT_EQ(countLogLines({"second.json", "\"mainskill\" is not an object; read as zeros"}), 1);
    EXPECT_EQ(countLogLines({"second.json", "\"initgold\" is not a number; read as 0"}), 1);
}

// Adds nothing to the fixture; it gives the counting tests a group name of their own while they
// keep config() and the teardown.
class MaxConfigLevelTest : public UiConfigTest {};

// Counting starts at level 1 and ends at the first file that is absent. With 1 to 120 present and
// 121 absent the answer is 120, and the file for 122 is never reached.
TEST_F(MaxConfigLevelTest, CountsTheLevelFilesOnceAndCachesTheCount) {
    const std::string root = makeScratchFolder();
    for (int level = 1; level <= 120; ++level) {
        // "{}" is enough for a file to be counted, so the count doesn't promise that a level can
        // be played.
        writeFile(root, "Leveljson/Level_" + std::to_string(level) + ".json", "{}");
    }
    writeFile(root, "Leveljson/Level_122.json", "{}"); // after a gap: not counted
    useAssets(root);
    // A null format just asks for the cached count. It must not store a result, or the real count
    // on the next line would be skipped.
    EXPECT_EQ(config().getMaxConfigLevel(nullptr), -1); // nothing counted yet
    EXPECT_EQ(config().getMaxConfigLevel("Leveljson/Level_%d.json"), 120);
    EXPECT_EQ(config().maxConfigLevel, 120);

    // Later calls read nothing: an empty asset folder still answers 120.
    useAssets(makeScratchFolder());
    EXPECT_EQ(config().getMaxConfigLevel(nullptr), 120);
    EXPECT_EQ(config().getMaxConfigLevel("Leveljson/Level_%d.json"), 120);
}

// Level 2 exists but lies behind the gap at level 1. The resulting 0 is cached like any other
// count, so the null call answers 0 and not -1.
TEST_F(MaxConfigLevelTest, ZeroWhenTheFirstFileIsMissing) {
    const std::string root = makeScratchFolder();
    writeFile(root, "Leveljson/Level_2.json", "{}");
    useAssets(root);
    EXPECT_EQ(config().getMaxConfigLevel("Leveljson/Level_%d.json"), 0);
    EXPECT_EQ(config().getMaxConfigLevel(nullptr), 0);
}

// Without %d each level number gives the same path, and that file exists, so counting up to the
// first absent file would never end. Such a format has to stop after one.
TEST_F(MaxConfigLevelTest, AFormatWithoutANumberCountsItsFileOnce) {
    EXPECT_EQ(config().getMaxConfigLevel("UI/ui_cfg.json"), 1);
}

} // namespace
