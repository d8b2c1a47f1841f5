#pragma once
// The rate dialog: rate the game in the store or close. Rating after a lost
// level earns a free continue (GameDialogHost::GameResurrection); otherwise
// the dialog gives way to the result dialog (GameDialogHost::toWinlayer). The
// in-game layer adds it at z-order 34 with tag 81111; it removes itself.
//
// Stores "HAVE_RATE" and "HAVE_RATE_LEVEL"; posts nothing.

#include "menus/DialogLayer.h"

class GameDialogHost;

class BubblePraise : public DialogLayer {
public:
    static constexpr int kRateTag = 55;
    static constexpr int kCloseTag = 56;
    static constexpr int kDialogTag = 81111;
    static constexpr int kZOrder = 34;
    static constexpr int kTouchPriority = -1280;
    static constexpr int kDefaultRateLevel = 6;
    static constexpr const char* kLayoutPath = "UI/FiveStar_UI.ExportJson";
    static constexpr const char* kHaveRateKey = "HAVE_RATE";
    static constexpr const char* kRateLevelKey = "HAVE_RATE_LEVEL";

    /// The rate dialog of the game `host` (not owned; null: a dialog alone).
    /// Null when the layout cannot be loaded.
    static BubblePraise* create(GameDialogHost* host = nullptr);
    const char* getClassName() const override { return "BubblePraise"; }

    void toRateNoGold();
    void CloseRate(float dt);
    void CloseRate1(float dt);
    void wait_update_actisRuning(float dt);

    /// Prefer create(): a constructed dialog is not built.
    BubblePraise() = default;

protected:
    bool init() override;

private:
    void mainBtnCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void normalCallback(engine::Widget* widget);
    void close();

    GameDialogHost* m_host = nullptr;
};
