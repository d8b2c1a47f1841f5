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

    // What the dialog finds by name in its layout; the packs of 1, 3 and 9 in order.
    static constexpr engine::WidgetName kCloseButton{"item_btn_close", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kCoinsButton{"btn_coins", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kAddSign{"btn_add", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kCoinsLabel{"AtlasLabel_coins",
                                                    engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kNoticeText{"item_text", engine::WidgetKind::TextLabel};
    static constexpr engine::WidgetName kBuyButtons[3] = {
        {"btn_buy_1", engine::WidgetKind::Button},
        {"btn_buy_3", engine::WidgetKind::Button},
        {"btn_buy_9", engine::WidgetKind::Button}};
    static constexpr engine::WidgetName kPackPictures[3] = {
        {"item_a", engine::WidgetKind::ImageView},
        {"item_b", engine::WidgetKind::ImageView},
        {"item_c", engine::WidgetKind::ImageView}};
    static constexpr engine::WidgetName kPriceLabels[3] = {
        {"AtlasLabel_1", engine::WidgetKind::AtlasLabel},
        {"AtlasLabel_3", engine::WidgetKind::AtlasLabel},
        {"AtlasLabel_9", engine::WidgetKind::AtlasLabel}};
    static constexpr engine::WidgetName kWidgets[] = {
        kCloseButton,     kCoinsButton,    kAddSign,        kCoinsLabel,      kNoticeText,
        kBuyButtons[0],   kBuyButtons[1],  kBuyButtons[2],  kPackPictures[0], kPackPictures[1],
        kPackPictures[2], kPriceLabels[0], kPriceLabels[1], kPriceLabels[2]};
    static constexpr const char* kAnimations[] = {kOpenAnimation, kCloseAnimation};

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
