#pragma once
// Values that live for one run and pass from screen to screen: the play-column
// layout chosen at start, the result of the last game, gift and revive
// hand-overs, and caches of the coins and skill counts that write through to
// the player record (UserData). Its creation runs the start of a run: it loads
// the UI configuration, counts the level files and the level map points and,
// on the very first run, sets up the player record. It also fulfils coin pack
// purchases that the platform side reports.
//
// Single instance, created (and initData run) by the first sharedGlobalData();
// destroyInstance() deletes it at shutdown. Main thread only.

#include <string>
#include <vector>

/// A cached skill count.
struct USER_SKILL {
    int count = 0;
    int skillId = 0;
};

class GlobalData {
public:
    /// Coin packs: product id, notification posted and analytics event, in "shop" order.
    struct CoinPack {
        const char* productId;
        const char* notification;
        const char* event;
    };
    static constexpr int kCoinPackCount = 5;
    static const CoinPack kCoinPacks[kCoinPackCount];

    static GlobalData* sharedGlobalData();
    static void destroyInstance();

    /// The start of a run (see the banner); run once by the first sharedGlobalData().
    void initData();

    // Coins and skills, cached ---------------------------------------------
    /// The coins; a cache of 0 or below is read again from the player record.
    int GetUserGold();
    void SetUserGold(int coins);
    /// Adds coins (a reward, a purchase; negative to pay), held at the int range.
    void AddUserGold(int coins);
    int GetXXSkillNum(int skillId);
    void SetXXSkillNum(int skillId, int count);

    /// Credits the coin pack of productId; any other id does nothing.
    void ShopSuccess(const std::string& productId);

    // The last game --------------------------------------------------------
    void setCurrentGainScoreandStar(int score, int stars);
    void getCurrentGainScoreandStar(int& score, int& stars) const;
    void setGameWin(bool won) { gameWin = won; }
    bool getGameWin() const { return gameWin; }
    /// Games finished in this run (the result dialog counts them).
    int getGameResut() const { return gameResut; }
    void setGameResut(int count) { gameResut = count; }

    // Hand-overs -------------------------------------------------------------
    int getGiftBubbleNum() const { return giftBubbleNum; }
    void setGiftBubbleNum(int count) { giftBubbleNum = count; }
    /// The gift shots for the game that starts now; no later game gets them.
    int takeGiftBubbleNum() {
        const int gift = giftBubbleNum;
        giftBubbleNum = 0;
        return gift;
    }
    bool getGiftShow() const { return giftShow; }
    void setGiftShow(bool show) { giftShow = show; }
    bool getGiftOrGame() const { return giftOrGame; }
    void setGiftOrGame(bool toMap) { giftOrGame = toMap; }
    bool getfreeFuhuo() const { return freeFuhuo; }
    void setfreeFuhuo(bool pending) { freeFuhuo = pending; }
    int getBuySkillType() const { return buySkillType; }
    void setBuySkillType(int skillId) { buySkillType = skillId; }

    /// Map pages that hold at least one level point (counted at start).
    int getLevelSelectPageNum() const { return levelSelectPageNum; }
    const std::string& getLevelPointFilePath() const { return levelPointFilePath; }
    /// The picture that marks a level the player may play on the map.
    const std::string& getHeadFlagPicPath() const { return headFlagPicPath; }

    /// How far the 720-unit play column is shifted right: half of what the
    /// visible width exceeds playWidth by when centred, else 0.
    float getPlayColumnOffset() const;
    /// The play column's width in design units: playWidth when it is centred,
    /// else the visible width (playWidth then still holds the screen's pixels).
    float getPlayColumnWidth() const;

    /// Width of the play column in design units.
    float playWidth = 720.0f;
    /// The play column is centred on a screen wider than it.
    bool centrePlayColumn = false;

private:
    GlobalData();
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    /// The player record's first-run set-up for P map points and F level files.
    void initPlayerRecord(int mapPoints, int levelFiles);

    int giftBubbleNum = 0;
    bool giftShow = false;
    bool giftOrGame = false;
    bool freeFuhuo = false;
    std::string levelPointFilePath;
    std::string headFlagPicPath = "photo/level_unlock.png";
    int levelSelectPageNum = 0;
    int buySkillType = 0;
    int currentGainScore = 0;
    int currentGainStar = 0;
    bool gameWin = false;
    int gameResut = 0;
    int userGold = -1;                  ///< cache of the coins; -1 until read
    std::vector<USER_SKILL> skillCache; ///< cached skill counts, in order of first use

    static GlobalData* m_instance;
};
