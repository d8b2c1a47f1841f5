#pragma once
// The coins reward popup: the platform bridge adds it to the running scene
// (z-order 10000) when coins were earned; half a second later it credits
// OpJni::_coinsReward to the coins (in a game or in the menus), shows the
// amount with a small bounce and plays "buy"; after 4.5 s it removes itself.
// While it shows it swallows every touch and ignores the back and menu keys.
//
// installAsCoinsRewardPopup() registers it with the bridge (call once at
// start-up).

#include "core/Layer.h"

namespace engine {
class Menu;
}

class PapawGoldsLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kRemoveDelay = 4.5f;
    static constexpr const char* kArmatureFile = "zb_effect/zb_coin/zb_coin.ExportJson";

    static PapawGoldsLayer* create();
    /// Makes OpJni::coinsReward show this popup.
    static void installAsCoinsRewardPopup();
    const char* getClassName() const override { return "PapawGoldsLayer"; }
    ~PapawGoldsLayer() override;

    void load(float dt);
    void playCoinSound(float dt);
    void removeThis(float dt);

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

protected:
    PapawGoldsLayer() = default;
    bool init() override;

private:
    engine::Menu* m_menu = nullptr; ///< retained
};
