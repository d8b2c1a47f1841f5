/*
 * Checks how the player's progress and switches are stored, by writing through the UserData record
 * and then looking at the raw strings in the settings store, or the other way round. The store
 * keeps its values in an SQLite file, so several tests call restart() and fetch the record again
 * to prove that a value reached the file. Two tests go further and open a copied database in place
 * of the live one. Reports sent on an unlock are read back from recorded calls.
 */
#include "ProgressTestSupport.h"

#include "play/LevelResult.h"

#include <climits>

namespace {

using progresstest::ProgressTest;

class UserDataTest : public ProgressTest {
protected:
    UserData* record() { return UserData::sharedUserData(); }
};

TEST_F(UserDataTest, AFreshInstallReadsTheDefaults) {
    UserData* user = record();
    EXPECT_EQ(user->GetUnlockLevel(), 1);
    EXPECT_EQ(user->GetUserGold(), 0);
    EXPECT_EQ(user->GetDesignLevelNum(), 0);
    for (int id : {0, 1, 7}) {
        EXPECT_EQ(user->GetXXSkillNum(id), 0);
    }
    for (int level : {0, 1, 150}) {
        EXPECT_EQ(user->GetLevelScore(level), 0);
        EXPECT_EQ(user->GetLevelHighScore(level), 0);
        EXPECT_EQ(user->GetLevelStarNum(level), 0);
    }
    EXPECT_TRUE(user->GetIsSoundOn());
    EXPECT_TRUE(user->GetIsMusicOn());
    EXPECT_FALSE(user->GetLevelDataInited());
    EXPECT_EQ(user->currentLevel, 1);
    EXPECT_FALSE(user->getIsYingdaoEnd());
    EXPECT_TRUE(store()->entries().empty()) << "reading writes nothing";
}

TEST_F(UserDataTest, NumbersAreStoredAsBase64OfTheirDecimalText) {
    UserData* user = record();
    // Zero is also the default, so only the raw string shows that it was stored: "0" is the byte
    // 0x30, whose bits 001100 00 give M, A and two pads.
    user->SetUserGold(0);
    EXPECT_EQ(store()->getStringForKey("USER_GOLD"), "MA==");
    EXPECT_EQ(user->GetUserGold(), 0);

    user->SetXXSkillNum(2, 45);
    user->SetLevelStarNum(12, 3);
    // The minus sign is part of the text: "-7" is the bytes 2D 37, which encode as LTc=.
    user->SetUnlockLevel(-7, true);
    EXPECT_EQ(store()->getStringForKey("SKILL_NUM_2"), "NDU=");
    EXPECT_EQ(store()->getStringForKey("LEVEL_STAR_12"), "Mw==");
    EXPECT_EQ(store()->getStringForKey("UNLOCK_LEVEL"), "LTc=");

    restart(); // the values come back from the file, not from memory
    user = record();
    EXPECT_EQ(user->GetXXSkillNum(2), 45);
    EXPECT_EQ(user->GetLevelStarNum(12), 3);
    EXPECT_EQ(user->GetUnlockLevel(), -7);
}

TEST_F(UserDataTest, DamagedStoredTextReadsItsValidPrefix) {
    struct Case {
        const char* stored;
        int value;
    };
    // UNLOCK_LEVEL suits this because its default is 1: text without digits gives 0, so the two
    // fallbacks can be told apart.
    const Case cases[] = {
        {"MTI=", 12},
        {"MTI", 12},                   // unpadded
        {"MTIzNDU2*abc", 123456},      // stops at the bad character
        {"YWJj", 0},                   // "abc": no digits
        {"", 1},                       // nothing decodes: the default "1"
        {"Kg==", 0},                   // "*"
        {"OTk5OTk5OTk5OTk5", INT_MAX}, // "999999999999" saturates
        {"LTk5OTk5OTk5OTk5", INT_MIN},
    };
    for (const Case& c : cases) {
        // Written past the record and without a restart, so the getter has to read the store anew
        // for each case.
        store()->setStringForKey("UNLOCK_LEVEL", c.stored);
        EXPECT_EQ(record()->GetUnlockLevel(), c.value) << c.stored;
    }
}

TEST_F(UserDataTest, ALowerScoreKeepsTheHighScore) {
    UserData* user = record();
    user->SetLevelScore(5, 1000);
    user->SetLevelScore(5, 900);
    EXPECT_EQ(user->GetLevelScore(5), 900);
    EXPECT_EQ(user->GetLevelHighScore(5), 1000);
    user->SetLevelScore(5, 1000); // an equal score is stored as the high score too
    user->SetLevelScore(5, 1200);
    EXPECT_EQ(user->GetLevelHighScore(5), 1200);
    EXPECT_EQ(user->GetLevelScore(4), 0);
}

TEST_F(UserDataTest, EveryWriteIsFlushedIntoTheDatabaseFile) {
    UserData* user = record();
    user->SetUserGold(77);
    user->SetIsMusicOn(false);
    // The database file alone, without its write-ahead log: what survives a power cut.
    const std::string copyFolder = dataFolder + "/copy";
    std::filesystem::create_directories(copyFolder);
    // Copied while the store is still open: closing the last connection normally folds SQLite's
    // log into the main file, which would hide a missing flush.
    std::filesystem::copy_file(store()->getFilePath(), copyFolder + "/settings.sqlite");
    restart();
    engine::FileUtils::getInstance()->setWritablePath(copyFolder);
    EXPECT_EQ(record()->GetUserGold(), 77);
    EXPECT_FALSE(record()->GetIsMusicOn());
}

TEST_F(UserDataTest, ALevelsResultIsSavedAsOneCommitAndKeptAsTheLastGoodCopy) {
    UserData* user = record();
    // With level 2 as the highest unlocked, finishing it moves the unlock to 3; the old score of
    // 100 is there to be beaten.
    user->SetUnlockLevel(2, false);
    user->SetLevelScore(2, 100);
    const unsigned long commitsBefore = store()->getCommitCount();

    LevelResult::save(*user, 2, 5410, 3, 60);
    EXPECT_EQ(store()->getCommitCount() - commitsBefore, 1u)
        << "score, best score, stars and unlock commit together";
    EXPECT_EQ(user->GetLevelHighScore(2), 5410);
    EXPECT_EQ(user->GetLevelStarNum(2), 3);
    EXPECT_EQ(user->GetUnlockLevel(), 3);

    // The copy made right after the result holds it.
    const std::string copyAfterResult = dataFolder + "/after-result.sqlite";
    std::filesystem::copy_file(store()->getBackupPath(), copyAfterResult);
    restart();
    // copy_file without options fails on an existing target, so the live database has to go first.
    std::filesystem::remove(store()->getFilePath());
    std::filesystem::copy_file(copyAfterResult, store()->getFilePath());
    engine::SettingsStore::destroyInstance();
    EXPECT_EQ(record()->GetLevelStarNum(2), 3);
    EXPECT_EQ(record()->GetUnlockLevel(), 3);
}

TEST_F(UserDataTest, UnlockingReportsTheNewLevelAndThePlayersLevel) {
    UserData* user = record();
    // 8 and 9 differ so that the reports can be told apart: the platform event carries the new
    // unlock level, the analytics line currentLevel.
    user->currentLevel = 8;
    user->SetUnlockLevel(9, false);
    const std::vector<progresstest::PlatformCall> events = callsOf("onEvent");
    ASSERT_EQ(events.size(), 1u);
    const auto& arguments = events[0].arguments;
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0].stringValue(), "max_unlock_level");
    EXPECT_EQ(arguments[1].stringValue(), "max_unlock_level");
    EXPECT_EQ(arguments[2].intValue(), 9);

    const std::vector<std::string> lines = umeng::MobClickCpp::takeRecentLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"event\":\"user_level\",\"level\":8"), std::string::npos) << lines[0];
    EXPECT_EQ(user->GetUnlockLevel(), 9);
}

TEST_F(UserDataTest, SwitchesAreStoredAsBooleans) {
    UserData* user = record();
    user->SetIsSoundOn(false);
    user->SetIsMusicOn(true);
    user->SetLevelDataInited(true);
    std::map<std::string, std::string> types = storedValues();
    // A missing key would make operator[] insert an empty string, which fails the comparison.
    // MUSIC_ON shows that a value equal to its default is stored too.
    EXPECT_EQ(types["SOUND_ON"], "bool=false");
    EXPECT_EQ(types["MUSIC_ON"], "bool=true");
    EXPECT_EQ(types["TheGameIsInited"], "bool=true");
}

} // namespace
