#pragma once
// The player's progress, kept in the settings store so it survives a restart:
// coins, skill counts, the highest unlocked level, the best score and stars of
// every level, the level point count, the two sound switches and the first-run
// mark. Numbers are stored as Base64 text of their decimal form and every write
// is flushed at once; the switches and the first-run mark are plain booleans.
//
// Screens change coins and skills through GlobalData, which caches them and
// writes through to here. Besides the stored record this holds two run-time
// values: currentLevel and whether the current level's tutorial has ended.
//
// Single instance, created on first use by sharedUserData(); destroyInstance()
// deletes it at shutdown (the stored record stays). Main thread only.

#include "platform/SettingsStore.h"

#include <string>

class UserData {
public:
    static UserData* sharedUserData();
    static void destroyInstance();
    virtual ~UserData() = default;

    // The first-run mark ("TheGameIsInited") ----------------------------
    bool GetLevelDataInited() const;
    void SetLevelDataInited(bool inited);

    // Encoded numbers ----------------------------------------------------
    int GetUserGold() const;
    void SetUserGold(int coins);
    int GetXXSkillNum(int skillId) const;
    void SetXXSkillNum(int skillId, int count);
    int GetUnlockLevel() const;
    /// Stores the level and reports it to analytics; the flag has no effect.
    void SetUnlockLevel(int level, bool flag);
    int GetLevelScore(int level) const;
    /// Stores the score, and as the high score too unless it is below it.
    void SetLevelScore(int level, int score);
    int GetLevelHighScore(int level) const;
    void SetLevelHighScore(int level, int score);
    int GetLevelStarNum(int level) const;
    void SetLevelStarNum(int level, int stars);
    int GetDesignLevelNum() const;
    void SetDesignLevelNum(int count);

    // Switches (stored through SoundSwitches; the sound control applies them)
    /// The background music switch ("SOUND_ON").
    bool GetIsSoundOn() const;
    void SetIsSoundOn(bool on);
    /// The sound effects switch ("MUSIC_ON").
    bool GetIsMusicOn() const;
    void SetIsMusicOn(bool on);

    // The tutorial-ended flag (not stored) --------------------------------
    virtual bool getIsYingdaoEnd() const { return m_isYingdaoEnd; }
    virtual void setIsYingdaoEnd(bool ended) { m_isYingdaoEnd = ended; }

    /// Stores the Base64 form of text under key and flushes the store (once
    /// at the end instead while a SavedTogether lives).
    void SetValueByKey(const std::string& key, const std::string& text);

    /// While one lives, the record's writes (and any other set of the store)
    /// are one transaction of the store, committed and flushed once when the
    /// outermost one goes: a kill or a power cut leaves all of them or none.
    /// A level's result, a purchase and its coins, and the first-run set-up
    /// (three values per map point) are each saved inside one.
    class SavedTogether {
    public:
        SavedTogether() { ++m_flushesDeferred; }
        ~SavedTogether();
        SavedTogether(const SavedTogether&) = delete;
        SavedTogether& operator=(const SavedTogether&) = delete;

    private:
        // Ends after the destructor's flush, which the store then runs right
        // after the commit.
        engine::SettingsStore::Transaction m_transaction;
    };
    /// Keeps the store as it is now as its last good copy, which a damaged
    /// store is restored from (after a level's result, a purchase).
    void SaveLastGoodCopy();

    /// The number stored under key: Base64-decoded, defaultText when that gives
    /// nothing, then the leading decimal integer (0 without digits).
    int GetValueByKey(const std::string& key, const std::string& defaultText) const;

    /// The level being played or chosen on the map.
    int currentLevel = 1;

protected:
    UserData() = default;

private:
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    void setEncodedInt(const std::string& key, int value);
    void setSwitch(const char* key, bool on);
    static void flushUnlessDeferred();

    bool m_isYingdaoEnd = false;

    static UserData* m_instance;
    static int m_flushesDeferred; ///< SavedTogether objects alive
};
