#pragma once
// The skill shop: three packs of the skill GlobalData::getBuySkillType()
// names, each bought with coins, and a way to the free-coins offer. The
// in-game layer sets the skill, creates the shop and adds it to itself at
// z-order 20; the shop removes itself when it closes.
//
// Posts "buy_xn_nnn_msg" when it closes (bought or not) and "create_shop_layer"
// when it hides for the free-coins offer; shows again on "shop_close_msg" and
// on every coin pack notification.

#include "menus/DialogLayer.h"

namespace engine {
class AtlasLabel;
class ImageView;
class TextLabel;
} // namespace engine

class PropertyLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 20011;
    static constexpr int kBuyPack1Tag = 20012;
    static constexpr int kBuyPack2Tag = 20013;
    static constexpr int kBuyPack3Tag = 20014;
    static constexpr int kCoinsTag = 1982;
    static constexpr int kBackdropTag = 555;
    static constexpr int kZOrder = 20;
    static constexpr int kOfferZOrder = 10000;
    static constexpr const char* kLayoutPath = "UI/Prop_UI.ExportJson";

    /// Null when the layout cannot be loaded.
    static PropertyLayer* create();
    const char* getClassName() const override { return "PropertyLayer"; }

    /// Pictures, prices, coins, the enabled buy buttons and the notice text.
    void refreshShow();
    /// Buys pack k (1..3) of the current skill; false, changing nothing, when
    /// the coins do not reach its price.
    bool sureBuy(int pack);
    void setAllWidgetTouchEable(bool enabled);
    void enterOkCallBack();
    /// Shows the shop again (after the free-coins offer or a coin purchase).
    void setLayerShow(engine::Ref* sender);
    /// Hides the shop while the free-coins offer is open.
    void setLayerHade(engine::Ref* sender);
    void shopCreateCallBack();
    void buyOverCallBack();

    void onEnterTransitionDidFinish() override;

    /// Prefer create(): a constructed dialog is not built.
    PropertyLayer() = default;

protected:
    bool init() override;

private:
    void buyBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void closeWithAnimation();

    int m_skillType = 0;
    int m_pressedTag = -1;
    engine::LayerColor* m_backdrop = nullptr; ///< child
    engine::Button* m_buyButtons[3] = {};     ///< owned by the widget tree
    engine::Button* m_closeButton = nullptr;
    engine::Button* m_coinsButton = nullptr;
    engine::Widget* m_addSign = nullptr;
    engine::ImageView* m_packPictures[3] = {};
    engine::AtlasLabel* m_priceLabels[3] = {};
    engine::AtlasLabel* m_coinsLabel = nullptr;
    engine::TextLabel* m_noticeText = nullptr;
};
