/*
 * These tests cover how the global data sets up the player's record at start and how purchases,
 * coins and skills pass through it afterwards. The first globals() call does the start-up work, so
 * assets must be changed before it and notifications, calls and sounds left over from it are
 * cleared after it. restart() drops the instances but keeps the stored values, which lets a test
 * compare a first run with a later one. Values are read from the globals, from UserData and from
 * the raw store, because the globals hold a cached copy in front of the record.
 */
#include "ProgressTestSupport.h"

namespace {

using progresstest::ProgressTest;

// The fixture's shop credits 1300 coins for this product.
const char* const kPack3 = "fizzarc.volley.burst.coins3";

class GlobalDataTest : public ProgressTest {
protected:
    // The first call after a start creates the instance and with it runs the set-up under test.
    GlobalData* globals() { return GlobalData::sharedGlobalData(); }

    /// The fixture's configuration with "debug" set.
    void useDebugConfig() {
        // Call this before globals(), which reads the configuration when it is created.
        useChangedAssets(R"({"debug": true, "initgold": 300,
                             "initskill": [{"skillth": 0, "num": 3}]})");
    }

    // Builds a map table with one row per level, numbered from 1; the number of rows becomes the
    // design level count.
    static std::string pointTable(int rows) {
        std::string table = "level,x,y,mark,page\n";
        for (int level = 1; level <= rows; ++level) {
            table += std::to_string(level) + ",100,100,0,1\n";
        }
        return table;
    }
};

TEST_F(GlobalDataTest, TheFirstRunSetsUpThePlayerRecord) {
    globals();
    UserData* user = UserData::sharedUserData();
    // Level 0 has a record too, so 151 levels are set up for a map of 150, and 151 is the first
    // without a key.
    for (int level = 0; level <= 150; ++level) {
        ASSERT_TRUE(store()->hasKey("LEVEL_SCORE_" + std::to_string(level))) << level;
        ASSERT_TRUE(store()->hasKey("LEVEL_HIGH_SCORE_" + std::to_string(level))) << level;
        ASSERT_TRUE(store()->hasKey("LEVEL_STAR_" + std::to_string(level))) << level;
        EXPECT_EQ(user->GetLevelScore(level), 0);
        EXPECT_EQ(user->GetLevelStarNum(level), 0);
    }
    EXPECT_FALSE(store()->hasKey("LEVEL_SCORE_151"));
    // Numbers are stored as Base64 of their decimal text; "MA==" is "0".
    EXPECT_EQ(store()->getStringForKey("LEVEL_STAR_150"), "MA==");
    EXPECT_EQ(user->GetDesignLevelNum(), 150);
    EXPECT_EQ(user->GetUnlockLevel(), 1);
    EXPECT_EQ(user->GetUserGold(), 300);
    EXPECT_EQ(user->GetXXSkillNum(0), 3);
    EXPECT_EQ(user->GetXXSkillNum(1), 2);
    EXPECT_EQ(user->GetXXSkillNum(2), 1);
    // The fallback is false, so a missing key fails the check instead of passing as switched on.
    EXPECT_TRUE(store()->getBoolForKey("SOUND_ON", false));
    EXPECT_TRUE(store()->getBoolForKey("MUSIC_ON", false));
    EXPECT_TRUE(user->GetLevelDataInited());
    // The map has 150 levels but level files reach only 120; the two numbers are kept apart, and
    // the debug unlock depends on both.
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel(nullptr), 120);
    EXPECT_EQ(globals()->getLevelSelectPageNum(), 10);
    EXPECT_EQ(globals()->getLevelPointFilePath(), "Doc_CSV/Point.csv");
    ASSERT_EQ(callsOf("onEvent").size(), 1u);
    EXPECT_EQ(callsOf("onEvent")[0].arguments[2].intValue(), 1);
}

TEST_F(GlobalDataTest, TheFirstRunFlushesTheStoreAsOftenWhateverTheMapsSize) {
    std::vector<unsigned long> flushes;
    for (int points : {10, 1000}) {
        restart();
        for (const char* name : {"settings.sqlite", "settings.sqlite-wal", "settings.sqlite-shm"}) {
            // SQLite's -wal and -shm files belong to the database and go with it. Any record left
            // over would make this a later run, which skips the set-up being measured.
            std::filesystem::remove(std::filesystem::path(dataFolder) / name);
        }
        std::filesystem::remove_all(std::filesystem::path(dataFolder) / "assets");
        useChangedAssets(R"({"debug": false, "initgold": 300})", pointTable(points));
        globals();
        ASSERT_EQ(UserData::sharedUserData()->GetDesignLevelNum(), points);
        ASSERT_TRUE(store()->hasKey("LEVEL_STAR_" + std::to_string(points)));
        flushes.push_back(store()->getFlushCount());
    }
    // Equal counts for 10 and 1000 levels show that the records are written as a group; a flush
    // for each level would make the second count far larger.
    EXPECT_EQ(flushes[0], flushes[1]);
    EXPECT_LE(flushes[1], 4u) << "the set-up, the two sound switches and the first-run mark";
}

TEST_F(GlobalDataTest, TheSecondRunRepeatsNothing) {
    globals();
    UserData* user = UserData::sharedUserData();
    // Each value set here differs from its first-run value, so a repeated set-up would change the
    // snapshot.
    user->SetLevelScore(3, 4500);
    user->SetLevelStarNum(3, 2);
    globals()->SetUserGold(42);
    globals()->SetXXSkillNum(0, 9);
    user->SetUnlockLevel(4, false);
    HearControl::sharedSoundControl()->SetIsSoundOn(false);
    const auto before = storedValues();

    restart();
    globals();
    EXPECT_EQ(storedValues(), before);
    EXPECT_TRUE(calls.empty()) << "no unlock event either";
    EXPECT_EQ(globals()->GetUserGold(), 42);
}

TEST_F(GlobalDataTest, DebugUnlocksEveryLevelWithAFileOnEveryStart) {
    useDebugConfig();
    globals();
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 120);
    // Lowering the level first shows that the debug unlock is applied at each start and not only
    // when the record is created.
    UserData::sharedUserData()->SetUnlockLevel(3, false);
    restart();
    globals();
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 120);
}

TEST_F(GlobalDataTest, DebugUnlocksNoMoreThanTheMapHolds) {
    // Level files reach 120 but the map has 40 rows, and the smaller number limits the unlock.
    useChangedAssets(R"({"debug": true})", pointTable(40));
    globals();
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 40);
}

TEST_F(GlobalDataTest, AGrowingMapRaisesTheLevelCountWithoutTouchingScores) {
    globals();
    UserData::sharedUserData()->SetLevelScore(150, 800);
    restart();
    // The larger map has to be in place after the restart and before globals() reads it.
    useChangedAssets(R"({"debug": false})", pointTable(170));
    globals();
    UserData* user = UserData::sharedUserData();
    EXPECT_EQ(user->GetDesignLevelNum(), 170);
    EXPECT_EQ(user->GetLevelScore(150), 800);
    // Only the level count is raised; the set-up loop is not run again, so the added levels have
    // no stored score yet.
    EXPECT_FALSE(store()->hasKey("LEVEL_SCORE_160"));
}

TEST_F(GlobalDataTest, WithoutLevelFilesNothingIsUnlocked) {
    // The call is needed even with an unchanged map, as it puts the assets into the data folder,
    // where the level files can then be removed.
    useChangedAssets(R"({"debug": false})");
    std::filesystem::remove_all(dataFolder + "/assets/Leveljson");
    globals();
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 0);
}

TEST_F(GlobalDataTest, BuyingPackThreeTwiceCreditsItTwice) {
    GlobalData* data = globals();
    // Reading the notifications empties the list, so the later check sees only those of the two
    // purchases.
    postedNotifications();
    calls.clear();
    data->ShopSuccess(kPack3);
    data->ShopSuccess(kPack3);
    // 300 from the first run plus two times 1300 is 2900, and the record must hold the same sum as
    // the cache.
    EXPECT_EQ(data->GetUserGold(), 300 + 2 * 1300);
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 2900);
    EXPECT_EQ(postedNotifications(), (std::vector<std::string>{"shop_999_msg", "shop_999_msg"}));
    const std::vector<std::string> played = playedEffects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "voice/buy.ogg"), 1)
        << "the second buy is within 69 ms of the first";
    ASSERT_EQ(callsOf("onEvent").size(), 2u);
    for (const auto& call : callsOf("onEvent")) {
        EXPECT_EQ(call.arguments[0].stringValue(), "shop_3");
        EXPECT_EQ(call.arguments[1].stringValue(), "shop_3");
        EXPECT_EQ(call.arguments[2].intValue(), 1);
    }
}

TEST_F(GlobalDataTest, EveryPackHasItsNotification) {
    GlobalData* data = globals();
    postedNotifications();
    // The fifth pack has no shop entry and so adds no coins, yet its product is known and its
    // notification is still posted.
    const int gold[] = {100, 600, 1300, 2800, 0}; // the fixture's shop has four packs
    const char* names[] = {"shop_099_msg", "shop_499_msg", "shop_999_msg", "shop_1999_msg",
                           "shop_4999_msg"};
    for (int pack = 0; pack < 5; ++pack) {
        const int before = data->GetUserGold();
        data->ShopSuccess("fizzarc.volley.burst.coins" + std::to_string(pack + 1));
        EXPECT_EQ(data->GetUserGold() - before, gold[pack]) << pack;
        EXPECT_EQ(postedNotifications(), std::vector<std::string>{names[pack]});
    }
}

TEST_F(GlobalDataTest, AnUnknownProductChangesNothing) {
    GlobalData* data = globals();
    postedNotifications();
    calls.clear();
    audio->takeRequests();
    const auto before = storedValues();
    // The product must match exactly: an empty text, a missing number, a number past 5, other
    // letter case and a trailing space are all refused.
    for (const char* id : {"", "fizzarc.volley.burst.coins", "fizzarc.volley.burst.coins6",
                           "FIZZARC.VOLLEY.BURST.COINS3", "fizzarc.volley.burst.coins3 "}) {
        data->ShopSuccess(id);
    }
    EXPECT_EQ(data->GetUserGold(), 300);
    EXPECT_EQ(storedValues(), before);
    EXPECT_TRUE(postedNotifications().empty());
    EXPECT_TRUE(audio->requests().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalDataTest, CoinsAndSkillsWriteThroughTheCache) {
    GlobalData* data = globals();
    EXPECT_EQ(data->GetXXSkillNum(0), 3);
    UserData::sharedUserData()->SetXXSkillNum(0, 8); // behind the cache's back
    EXPECT_EQ(data->GetXXSkillNum(0), 3);
    data->SetXXSkillNum(0, 5);
    EXPECT_EQ(data->GetXXSkillNum(0), 5);
    // The set-up gave skill 6 nothing, so it reads as 0, and a value can still be set for it.
    EXPECT_EQ(data->GetXXSkillNum(6), 0);
    data->SetXXSkillNum(6, 2);
    EXPECT_EQ(data->GetXXSkillNum(6), 2);

    // Zero doubles as the mark of an unfilled coin cache, unlike the skills above, where the
    // cached 3 hid the changed record.
    data->SetUserGold(0);
    UserData::sharedUserData()->SetUserGold(55); // a cache of 0 reads the record again
    EXPECT_EQ(data->GetUserGold(), 55);
}

TEST_F(GlobalDataTest, CoinsDoNotWrapPastTheIntRange) {
    GlobalData* data = globals();
    data->SetUserGold(INT_MAX - 10);
    data->ShopSuccess(kPack3);
    // Adding 1300 to INT_MAX - 10 would overflow a signed int, which is undefined in C++, so the
    // sum has to stop at INT_MAX.
    EXPECT_EQ(data->GetUserGold(), INT_MAX);
}

} // namespace
