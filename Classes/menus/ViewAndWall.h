#pragma once
// The free-coins offer: watch a rewarded video or open the offer wall; it
// stays open while they run. Opened by the menu scene (z-order 35, with the
// scene as host), by the revive dialog (on the in-game layer, z-order 23, tag
// 1111) and by the shop (as its child, z-order 10000). The layer's own tag is
// 35.
//
// Closing posts "free_coins_close_msg", then "shop_close_msg", and calls the
// host's removeThisNode(3003, this) when a host is set, else removes itself.

#include "menus/CoinsShowTarget.h"
#include "menus/DialogLayer.h"

class UiDelegate;

class ViewAndWall : public DialogLayer, public CoinsShowTarget {
public:
    static constexpr int kFreeTag = 3001;
    static constexpr int kOfferTag = 3002;
    static constexpr int kCloseTag = 3003;
    static constexpr int kLayerTag = 35;
    static constexpr int kZOrder = 35;
    static constexpr int kTouchPriority = -1280;
    static constexpr const char* kLayoutPath = "UI/VideoOffer_UI.ExportJson";

    /// Null when the layout cannot be loaded.
    static ViewAndWall* create();
    const char* getClassName() const override { return "ViewAndWall"; }

    /// The host told when the offer closes (not owned; may be null).
    void setDelegate(UiDelegate* host) { m_host = host; }
    /// Enables the video and offer buttons as the platform side says.
    void refreshShow();
    void flushShow(engine::Ref*) override { refreshShow(); }
    bool isShowingCoins() const override { return isRunning(); }
    void setAllWidgetTouchEable(bool enabled);
    void enterOkCallBack();
    void setOverCallBack();
    void guanBilayer(engine::Ref* sender);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    /// Prefer create(): a constructed dialog is not built.
    ViewAndWall() = default;

protected:
    bool init() override;

private:
    void freeCoinsBtnCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void normalCallback(engine::Widget* widget);

    UiDelegate* m_host = nullptr;
    engine::Button* m_freeButton = nullptr; ///< owned by the widget tree
    engine::Button* m_offerButton = nullptr;
    engine::Button* m_closeButton = nullptr;
};
