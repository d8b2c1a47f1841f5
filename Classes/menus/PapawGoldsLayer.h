#pragma once
// The coins reward popup: the platform bridge adds it to the running scene
// (z-order 10000) when coins were earned. It takes the amount
// (OpJni::_coinsReward) when it is made and credits it as soon as it is on
// the stage, whichever scene runs, so earned coins are never lost; half a
// second later it refreshes the coins shown by the game or the menus, shows
// the amount with a small bounce and plays "buy"; after 4.5 s it removes
// itself. While it shows it swallows every touch and ignores the back and
// menu keys.
//
// installAsCoinsRewardPopup() registers it with the bridge (call once at
// start-up).

#include "core/Layer.h"

class PapawGoldsLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kRemoveDelay = 4.5f;
    static constexpr const char* kBoardPicture = "photo/coins_reward/coins_reward_bottom.png";
    static constexpr const char* kCoinsPicture = "photo/coins_reward/coins.png";
    /// The amount's digits "0" to "9" and ":", drawn as the sign before it.
    static constexpr const char* kAmountStrip = "photo/coins_reward/coins_font.png";
    static constexpr const char* kArmatureFile = "zb_effect/zb_coin/zb_coin.ExportJson";
    /// The shower of coins (the level map plays it too).
    static constexpr const char* kArmature = "zb_coin";
    static constexpr const char* kMovement = "zb_coin_add";

    static PapawGoldsLayer* create();
    /// Makes OpJni::coinsReward show this popup.
    static void installAsCoinsRewardPopup();
    const char* getClassName() const override { return "PapawGoldsLayer"; }
    int getAmount() const { return m_amount; }

    void load(float dt);
    void playCoinSound(float dt);
    void removeThis(float dt);

    void onEnter() override;
    /// Stays in the middle of the visible area.
    void onVisibleSizeChanged() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    /// Prefer create(): a constructed dialog is not built.
    PapawGoldsLayer() = default;

protected:
    bool init() override;

private:
    /// Credits the amount once.
    void credit();

    int m_amount = 0;
    bool m_credited = false;
};
