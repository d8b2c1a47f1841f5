/*
 * Sets up a run on first access and then serves coins and skill counts from memory. Setters write
 * to UserData first and refresh the cache from what it returns; getters go to UserData only when
 * the cache has no usable value. First-run set-up and coin purchases go through these same
 * setters, so the cache and the record stay in step. The remaining methods hand over the last
 * game's result and derive the play column's place from the visible width.
 */
#include "progress/GlobalData.h"

#include "data/DataPaths.h"
#include "data/GuankaCSVData.h"
#include "data/HearControl.h"
#include "data/UiConfig.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "core/Director.h"
#include "events/NotificationCenter.h"

#include <algorithm>
#include <climits>

GlobalData* GlobalData::m_instance = nullptr;

const GlobalData::CoinPack GlobalData::kCoinPacks[GlobalData::kCoinPackCount] = {
    {"fizzarc.volley.burst.coins1", "shop_099_msg", "shop_1"},
    {"fizzarc.volley.burst.coins2", "shop_499_msg", "shop_2"},
    {"fizzarc.volley.burst.coins3", "shop_999_msg", "shop_3"},
    {"fizzarc.volley.burst.coins4", "shop_1999_msg", "shop_4"},
    {"fizzarc.volley.burst.coins5", "shop_4999_msg", "shop_5"},
};

namespace {

/// a + b, held at the int range: a coin count never wraps to a debt.
int saturatingAdd(int a, int b) {
    // Summed in 64 bits because a signed int overflow is undefined; INT_MAX + 1 comes back as
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

} // namespace

GlobalData::GlobalData() : levelPointFilePath(content::levelPointFilePath()) {}

GlobalData* GlobalData::sharedGlobalData() {
    if (!m_instance) {
        // The pointer is set before initData() runs, so a call to sharedGlobalData() during the
        // set-up gets this object instead of building another.
        m_instance = new GlobalData();
        m_instance->initData();
    }
    return m_instance;
}

void GlobalData::destroyInstance() {
    delete m_instance;
    m_instance = nullptr;
}

void GlobalData::initData() {
    UiConfig* config = UiConfig::getInstance();
    // Loaded before anything else because the level file count, the starting coins and skills, and
    // the debug switch below are all read from this configuration.
    config->InitUiConfig(content::kUiConfigPath);
    const int levelFiles = config->getMaxConfigLevel(content::kLevelFileFormat);
    GuankaCSVData* points = GuankaCSVData::ShareLevelMapData();
    const int mapPoints = static_cast<int>(points->GetUserLevelData().size());
    levelSelectPageNum = 0;
    for (int page = 1; page <= GuankaCSVData::kPageCount; ++page) {
        levelSelectPageNum += points->GetMapLevelData(page).empty() ? 0 : 1;
    }

    UserData* record = UserData::sharedUserData();
    // The stored number is only ever raised here; a record that already holds a higher one keeps
    // it.
    if (record->GetDesignLevelNum() < mapPoints) {
        record->SetDesignLevelNum(mapPoints);
    }
    if (!record->GetLevelDataInited()) {
        initPlayerRecord(mapPoints, levelFiles);
    }
    if (config->debug) {
        // The smaller count wins, so with 100 level files and 80 map points debug unlocks up to
        // 80.
        record->SetUnlockLevel(std::min(levelFiles, mapPoints), false);
    }
}

void GlobalData::initPlayerRecord(int mapPoints, int levelFiles) {
    UserData::SavedTogether oneFlush; // three values a map point: one commit and flush
    UserData* record = UserData::sharedUserData();
    UiConfig* config = UiConfig::getInstance();
    record->SetDesignLevelNum(mapPoints);
    // Runs from 0 to mapPoints inclusive, so one more entry than there are map points is cleared.
    for (int level = 0; level <= mapPoints; ++level) {
        record->SetLevelScore(level, 0);
        record->SetLevelStarNum(level, 0);
    }
    SetUserGold(config->initgold);
    for (const INITSKILL& skill : config->initskill) {
        SetXXSkillNum(skill.skillth, skill.num);
    }
    // Level 1 is opened only when at least one level file was found.
    record->SetUnlockLevel(levelFiles > 0 ? 1 : 0, false);
    HearControl* sound = HearControl::sharedSoundControl();
    sound->SetIsMusicOn(true);
    sound->SetIsSoundOn(true);
    // This is the flag initData() tests, set after the values it stands for; once it is stored,
    // later runs skip this method and keep the player's progress.
    record->SetLevelDataInited(true);
}

int GlobalData::GetUserGold() {
    if (userGold <= 0) {
        userGold = UserData::sharedUserData()->GetUserGold();
    }
    return userGold;
}

void GlobalData::SetUserGold(int coins) {
    UserData* record = UserData::sharedUserData();
    record->SetUserGold(coins);
    // Read back rather than copied from the argument, so the cache holds what the record actually
    // kept.
    userGold = record->GetUserGold();
}

void GlobalData::AddUserGold(int coins) {
    // Going through GetUserGold() loads the balance first; adding to the raw cache could count
    // from its initial -1.
    SetUserGold(saturatingAdd(GetUserGold(), coins));
}

int GlobalData::GetXXSkillNum(int skillId) {
    for (const USER_SKILL& skill : skillCache) {
        if (skill.skillId == skillId) {
            return skill.count;
        }
    }
    const int count = UserData::sharedUserData()->GetXXSkillNum(skillId);
    // The braces follow the field order of USER_SKILL, count before skillId; both are ints, so a
    // swap would compile unnoticed.
    skillCache.push_back({count, skillId});
    return count;
}

void GlobalData::SetXXSkillNum(int skillId, int count) {
    UserData* record = UserData::sharedUserData();
    record->SetXXSkillNum(skillId, count);
    const int stored = record->GetXXSkillNum(skillId);
    for (USER_SKILL& skill : skillCache) {
        if (skill.skillId == skillId) {
            skill.count = stored;
            return;
        }
    }
    skillCache.push_back({stored, skillId});
}

void GlobalData::ShopSuccess(const std::string& productId) {
    for (int pack = 0; pack < kCoinPackCount; ++pack) {
        if (productId != kCoinPacks[pack].productId) {
            continue;
        }
        const std::vector<SHOPCONFIG>& shop = UiConfig::getInstance()->shop;
        // The pack's index is also its position in the shop list; a list shorter than the table
        // gives 0 coins instead of a read past its end.
        const int coins = static_cast<size_t>(pack) < shop.size()
                              ? shop[static_cast<size_t>(pack)].goldnumber
                              : 0;
        // Credited before the notification goes out, so an observer that reads the balance sees
        // the new coins.
        AddUserGold(coins);
        engine::NotificationCenter::getInstance()->postNotification(kCoinPacks[pack].notification);
        HearControl::sharedSoundControl()->playEffect(HearControl::kBuySound, false);
        OpJni::onEvent(kCoinPacks[pack].event, kCoinPacks[pack].event, 1);
        return;
    }
}

void GlobalData::setCurrentGainScoreandStar(int score, int stars) {
    currentGainScore = score;
    currentGainStar = stars;
}

void GlobalData::getCurrentGainScoreandStar(int& score, int& stars) const {
    score = currentGainScore;
    stars = currentGainStar;
}

float GlobalData::getPlayColumnOffset() const {
    if (!centrePlayColumn) {
        return 0.0f;
    }
    // With a visible width of 1280 and playWidth 720 this is 640 - 360 = 280.
    return engine::Director::getInstance()->getVisibleSize().width * 0.5f - playWidth * 0.5f;
}

float GlobalData::getPlayColumnWidth() const {
    return centrePlayColumn ? playWidth : engine::Director::getInstance()->getVisibleSize().width;
}
