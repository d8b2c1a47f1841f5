/*
 * Reads and writes the player's record as key and value pairs in the settings store. The numeric
 * setters go through setEncodedInt and SetValueByKey, which encodes the text, and the getters come
 * back through GetValueByKey with a default for a value never saved. Writes end in
 * flushUnlessDeferred, which a shared counter holds back while a SavedTogether lives; the sound
 * switches are left to SoundSwitches.
 */
#include "progress/UserData.h"

#include "MobClickCpp.h"
#include "data/NumberConversions.h"
#include "data/SoundSwitches.h"
#include "progress/Base64Codec.h"
#include "progress/OpJni.h"

#include "platform/SettingsStore.h"

#include <string>

UserData* UserData::m_instance = nullptr;
int UserData::m_flushesDeferred = 0;

namespace {

// These names and the numbered prefixes below are the saved format: changing one makes the values
// of existing players read as their defaults.
const char* const kInitedKey = "TheGameIsInited";
const char* const kGoldKey = "USER_GOLD";
const char* const kUnlockLevelKey = "UNLOCK_LEVEL";
const char* const kDesignLevelNumKey = "DESIGN_LEVEL_NUM";

/// A key with the decimal number in it: "LEVEL_STAR_%d" of 7 is "LEVEL_STAR_7".
std::string numberedKey(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

std::string skillKey(int skillId) {
    return numberedKey("SKILL_NUM_", skillId);
}
std::string scoreKey(int level) {
    return numberedKey("LEVEL_SCORE_", level);
}
std::string highScoreKey(int level) {
    return numberedKey("LEVEL_HIGH_SCORE_", level);
}
std::string starKey(int level) {
    return numberedKey("LEVEL_STAR_", level);
}

engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

} // namespace

UserData* UserData::sharedUserData() {
    if (!m_instance) {
        m_instance = new UserData();
    }
    return m_instance;
}

void UserData::destroyInstance() {
    delete m_instance;
    // Cleared so that a later sharedUserData() builds a new object, with currentLevel back at 1
    // and the tutorial flag at false.
    m_instance = nullptr;
}

void UserData::SetValueByKey(const std::string& key, const std::string& text) {
    store()->setStringForKey(key, Base64Codec::encryptStr(text));
    flushUnlessDeferred();
}

void UserData::flushUnlessDeferred() {
    if (m_flushesDeferred == 0) {
        store()->flush();
    }
}

void UserData::SaveLastGoodCopy() {
    // Does not look at the deferral counter, so it runs at once even inside a SavedTogether.
    store()->saveBackup();
}

UserData::SavedTogether::~SavedTogether() {
    // With two nested objects the counter goes from 2 to 1 without a flush, then from 1 to 0 with
    // one.
    if (--m_flushesDeferred == 0) {
        store()->flush();
    }
}

int UserData::GetValueByKey(const std::string& key, const std::string& defaultText) const {
    // For an absent key the default text itself goes through the decoder, and is put back below if
    // that yields nothing.
    std::string text = Base64Codec::parseStr(store()->getStringForKey(key, defaultText));
    if (text.empty()) {
        text = defaultText;
    }
    return content::decimalInt(text.c_str());
}

void UserData::setEncodedInt(const std::string& key, int value) {
    SetValueByKey(key, std::to_string(value));
}

// Stored as a plain boolean, so such a key must be read with getBoolForKey and not with
// GetValueByKey.
void UserData::setSwitch(const char* key, bool on) {
    store()->setBoolForKey(key, on);
    flushUnlessDeferred();
}

bool UserData::GetLevelDataInited() const {
    return store()->getBoolForKey(kInitedKey, false);
}

void UserData::SetLevelDataInited(bool inited) {
    setSwitch(kInitedKey, inited);
}

int UserData::GetUserGold() const {
    return GetValueByKey(kGoldKey, "0");
}

void UserData::SetUserGold(int coins) {
    setEncodedInt(kGoldKey, coins);
}

int UserData::GetXXSkillNum(int skillId) const {
    return GetValueByKey(skillKey(skillId), "0");
}

void UserData::SetXXSkillNum(int skillId, int count) {
    setEncodedInt(skillKey(skillId), count);
}

int UserData::GetUnlockLevel() const {
    // A new player has level 1 unlocked without anything being saved.
    return GetValueByKey(kUnlockLevelKey, "1");
}

void UserData::SetUnlockLevel(int level, bool /*flag*/) {
    // Overwrites without comparing, so a lower level would replace a higher one.
    setEncodedInt(kUnlockLevelKey, level);
    OpJni::onEvent("max_unlock_level", "max_unlock_level", level);
    umeng::MobClickCpp::setUserLevel(currentLevel);
}

int UserData::GetLevelScore(int level) const {
    return GetValueByKey(scoreKey(level), "0");
}

void UserData::SetLevelScore(int level, int score) {
    setEncodedInt(scoreKey(level), score);
    // With a best of 5000, a score of 4200 is stored only as the level's score, while 5300 becomes
    // the best too. A level never played has a best of 0.
    if (score >= GetLevelHighScore(level)) {
        SetLevelHighScore(level, score);
    }
}

int UserData::GetLevelHighScore(int level) const {
    return GetValueByKey(highScoreKey(level), "0");
}

void UserData::SetLevelHighScore(int level, int score) {
    // Unconditional: the comparison that protects the best score is made in SetLevelScore, and a
    // direct call can lower it.
    setEncodedInt(highScoreKey(level), score);
}

int UserData::GetLevelStarNum(int level) const {
    return GetValueByKey(starKey(level), "0");
}

void UserData::SetLevelStarNum(int level, int stars) {
    setEncodedInt(starKey(level), stars);
}

int UserData::GetDesignLevelNum() const {
    return GetValueByKey(kDesignLevelNumKey, "0");
}

void UserData::SetDesignLevelNum(int count) {
    setEncodedInt(kDesignLevelNumKey, count);
}

bool UserData::GetIsSoundOn() const {
    return SoundSwitches::musicOn();
}

void UserData::SetIsSoundOn(bool on) {
    SoundSwitches::setMusicOn(on);
}

bool UserData::GetIsMusicOn() const {
    return SoundSwitches::effectsOn();
}

void UserData::SetIsMusicOn(bool on) {
    SoundSwitches::setEffectsOn(on);
}
