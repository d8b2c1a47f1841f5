#pragma once
// The revive dialog, offered when the shots ran out: continue for free after
// a rewarded video, continue for 10 coins, earn coins in the free-coins offer,
// or give up for the lose panel. The in-game layer adds it at z-order 34 with
// tag 81111 and removes it when it revives; the dialog removes itself for the
// paid continue and when the player gives up.
//
// Observes "shop_close_msg" and the five coin pack notifications while it is
// hidden behind a coins source; posts nothing.

#include "menus/DialogLayer.h"

namespace engine {
class AtlasLabel;
}

class GameDialogHost;

class PapawRebirth : public DialogLayer {
public:
    static constexpr int kFreeTag = 3001;
    static constexpr int kCloseTag = 3007;
    static constexpr int kBuyTag = 3008;
    static constexpr int kCoinsTag = 3010;
    static constexpr int kDialogTag = 81111;
    static constexpr int kZOrder = 34;
    static constexpr int kPrice = 10;
    static constexpr int kCoinsOfferTag = 1111;
    static constexpr int kCoinsOfferZOrder = 23;
    static constexpr const char* kLayoutPath = "UI/Revive_UI.ExportJson";

    /// The revive offer of the game `host` (not owned; null: a dialog alone, whose
    /// buttons reach no game). Null when the layout cannot be loaded.
    static PapawRebirth* create(GameDialogHost* host = nullptr);
    const char* getClassName() const override { return "PapawRebirth"; }

    /// Coins, and which ways to continue are open; the in-game layer calls it
    /// whenever the coins change.
    void shuaxin();
    /// Shows the dialog again after a coins source closed or coins were bought.
    void add3LayerHade(engine::Ref* sender);
    void setAllWidgetTouchEable(bool) {}
    void enterOkCallBack() {}

    /// Prefer create(): a constructed dialog is not built.
    PapawRebirth() = default;

protected:
    bool init() override;

private:
    void FreeGetBtnCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void normalCallback(engine::Widget* widget);
    void hideForCoins();

    engine::Button* m_freeButton = nullptr; ///< owned by the widget tree
    engine::Button* m_buyButton = nullptr;
    engine::Button* m_coinsButton = nullptr;
    engine::Widget* m_addSign = nullptr;
    engine::AtlasLabel* m_coinsLabel = nullptr;
    GameDialogHost* m_host = nullptr;
};
