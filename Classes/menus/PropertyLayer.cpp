/*
 * Shows the three packs of one skill and moves between open, hidden and closed by playing layout
 * animations whose end callbacks do the next step. Buttons stay untouchable until the opening
 * animation has finished, both at first and after a return from the free-coins offer.
 * refreshShow() fixes the skill that sureBuy() then sells, so a refresh must come before a
 * purchase. The busy flag, once set by a purchase or by closing, shuts out further presses until
 * the shop removes itself.
 */
#include "menus/PropertyLayer.h"

#include "data/HearControl.h"
#include "data/UiConfig.h"
#include "menus/ViewAndWall.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "core/Log.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TextLabel.h"

#include <cstdlib>
#include <string>

namespace {

const char* const kCoinPackNotifications[] = {"shop_099_msg", "shop_499_msg", "shop_999_msg",
                                              "shop_1999_msg", "shop_4999_msg"};

/// The skill's purchase options; null (logged) for a skill the configuration lacks.
const SKILLITEMS* skillItems(int skill) {
    // The result points into the configuration's list, so it must not be kept after that list
    // changes.
    const auto& items = UiConfig::getInstance()->skillitems;
    if (skill < 0 || static_cast<size_t>(skill) >= items.size()) {
        engine::log("PropertyLayer: no skill items for skill %d (%zu configured)", skill,
                    items.size());
        return nullptr;
    }
    return &items[static_cast<size_t>(skill)];
}

} // namespace

PropertyLayer* PropertyLayer::create() {
    auto* created = new PropertyLayer();
    return engine::autoreleaseCreated(created, created->init());
}

bool PropertyLayer::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    m_backdrop = addBackdrop(kBackdropOpacity, kBackdropTag);
    playEffect(HearControl::kOpenSound);
    if (!loadLayout(kLayoutPath, kZOrder)) {
        return false;
    }
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        buyBtCallback(sender, phase);
    };
    m_closeButton = bindButton(kCloseButton.name, kCloseTag, handler);
    m_buyButtons[0] = bindButton(kBuyButtons[0].name, kBuyPack1Tag, handler);
    m_buyButtons[1] = bindButton(kBuyButtons[1].name, kBuyPack2Tag, handler);
    m_buyButtons[2] = bindButton(kBuyButtons[2].name, kBuyPack3Tag, handler);
    m_coinsButton = bindButton(kCoinsButton.name, kCoinsTag, handler);
    m_addSign = widget<engine::Widget>(kAddSign.name);
    for (int k = 0; k < 3; ++k) {
        m_packPictures[k] = widget<engine::ImageView>(kPackPictures[k].name);
        m_priceLabels[k] = widget<engine::AtlasLabel>(kPriceLabels[k].name);
    }
    m_coinsLabel = widget<engine::AtlasLabel>(kCoinsLabel.name);
    m_noticeText = widget<engine::TextLabel>(kNoticeText.name);
    refreshShow();
    // Touch comes on only in enterOkCallBack(), when the opening animation ends.
    setAllWidgetTouchEable(false);
    return true;
}

void PropertyLayer::onEnterTransitionDidFinish() {
    DialogLayer::onEnterTransitionDidFinish();
    // The shop listens to the very message it posts: its own coins button starts the hiding this
    // way.
    observe("create_shop_layer", [this](engine::Ref* sender) { setLayerHade(sender); });
    observe("shop_close_msg", [this](engine::Ref* sender) { setLayerShow(sender); });
    for (const char* name : kCoinPackNotifications) {
        observe(name, [this](engine::Ref* sender) { setLayerShow(sender); });
    }
    // The first opening takes the same path as a return; the sender is unused, so null will do.
    setLayerShow(nullptr);
}

void PropertyLayer::refreshShow() {
    m_skillType = GlobalData::sharedGlobalData()->getBuySkillType();
    const SKILLITEMS* items = skillItems(m_skillType);
    const int coins = GlobalData::sharedGlobalData()->GetUserGold();
    for (int k = 0; k < 3; ++k) {
        // Off first and on again only when affordable, so a skill missing from the configuration
        // leaves all three buttons off.
        setButtonEnabled(m_buyButtons[k], false);
        if (!items) {
            continue;
        }
        const SKILLIT& pack = items->options[static_cast<size_t>(k)];
        if (m_packPictures[k] && !pack.picpath.empty()) {
            m_packPictures[k]->loadTexture(pack.picpath);
            m_packPictures[k]->setScale(pack.scal);
        }
        if (m_priceLabels[k]) {
            m_priceLabels[k]->setStringValue(pack.goldstr);
        }
        // The button follows the printed price, while sureBuy() checks and charges goldnumber, so
        // the configuration has to keep the two equal. With "250" printed, 250 coins enable the
        // button and 249 do not.
        if (coins >= std::atoi(pack.goldstr.c_str())) {
            setButtonEnabled(m_buyButtons[k], true);
        }
    }
    const bool coinsToEarn = OpJni::callIsVideoReady() || OpJni::hasOffer();
    setButtonEnabled(m_coinsButton, coinsToEarn);
    if (m_addSign) {
        m_addSign->setVisible(coinsToEarn);
    }
    if (m_coinsLabel) {
        m_coinsLabel->setStringValue(std::to_string(coins));
    }
    if (m_noticeText) {
        // The loop runs to the end, so the last matching notice wins; with no match the text stays
        // as it was.
        for (const BUYNOTICE& notice : UiConfig::getInstance()->buy_notice) {
            if (notice.skillth == m_skillType) {
                m_noticeText->setText(notice.noticestr);
                m_noticeText->setFontSize(static_cast<float>(notice.fontsize));
            }
        }
    }
}

bool PropertyLayer::sureBuy(int pack) {
    const SKILLITEMS* items = skillItems(m_skillType);
    if (!items || pack < 1 || pack > 3) {
        return false;
    }
    // Packs count from 1, options from 0: pack 3 is options[2].
    const SKILLIT& option = items->options[static_cast<size_t>(pack - 1)];
    GlobalData* globals = GlobalData::sharedGlobalData();
    const int coins = globals->GetUserGold();
    if (coins < option.goldnumber) {
        return false;
    }
    // Set only once the purchase is certain, so a refused one leaves the shop usable.
    setBusy(true);
    playEffect(HearControl::kBuySound);
    {
        UserData::SavedTogether together; // the skills and their price, or neither
        // Set, not added: the shop is only offered for a skill that has run out.
        globals->SetXXSkillNum(m_skillType, option.beishunumber);
        // Cannot go below zero after the check above: 300 coins less a price of 250 leave 50.
        globals->SetUserGold(coins - option.goldnumber);
    }
    // Stands outside the block, so the grouped change has ended before the copy is made.
    UserData::sharedUserData()->SaveLastGoodCopy();
    return true;
}

void PropertyLayer::setAllWidgetTouchEable(bool enabled) {
    // Works on touch alone, apart from the enabled state that refreshShow() sets by price; a
    // button missing from the layout is skipped.
    for (engine::Button* button :
         {m_closeButton, m_buyButtons[0], m_buyButtons[1], m_buyButtons[2], m_coinsButton}) {
        if (button) {
            button->setTouchEnabled(enabled);
        }
    }
}

void PropertyLayer::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void PropertyLayer::setLayerShow(engine::Ref*) {
    if (getRootWidget()) {
        // Made visible before the animation starts, since shopCreateCallBack() may have hidden it.
        getRootWidget()->setVisible(true);
    }
    m_backdrop->setVisible(true);
    refreshShow();
    setAllWidgetTouchEable(false);
    playLayoutAnimation(kOpenAnimation, [this] { enterOkCallBack(); });
}

void PropertyLayer::setLayerHade(engine::Ref*) {
    // The parts vanish only when the closing animation ends, so that it can be seen.
    playLayoutAnimation(kCloseAnimation, [this] { shopCreateCallBack(); });
}

void PropertyLayer::shopCreateCallBack() {
    if (getRootWidget()) {
        // Hides the layout and the backdrop but not the layer: the offer is a child of this layer
        // and would disappear with it.
        getRootWidget()->setVisible(false);
    }
    m_backdrop->setVisible(false);
    refreshShow();
}

void PropertyLayer::buyBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    // Runs in each phase, so the button also reacts to the finger going down or leaving; only a
    // release on it goes on to the action.
    scaleAction(phase, sender);
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    // Kept for buyOverCallBack(), which runs after the closing animation and no longer has the
    // sender.
    m_pressedTag = sender->getTag();
    switch (m_pressedTag) {
    case kCoinsTag:
        // Locks the buttons while the shop is hiding; setLayerShow() leads to their release.
        setAllWidgetTouchEable(false);
        post("create_shop_layer");
        if (ViewAndWall* offer = ViewAndWall::create()) {
            addChild(offer, kOfferZOrder);
        }
        break;
    case kCloseTag:
        playEffect(HearControl::kButtonSound);
        closeWithAnimation();
        break;
    case kBuyPack1Tag:
    case kBuyPack2Tag:
    case kBuyPack3Tag:
        // The tags are consecutive, so 20013 - 20012 + 1 gives pack 2. A refused purchase leaves
        // the shop open.
        if (sureBuy(m_pressedTag - kBuyPack1Tag + 1)) {
            closeWithAnimation();
        }
        break;
    default:
        break;
    }
}

void PropertyLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    pressFeedback(widget, phase, kQuickScaleTime,
                  [this, widget] { releaseWidget(widget, kQuickScaleTime); });
}

void PropertyLayer::closeWithAnimation() {
    // Needed for the close button, which has not passed through sureBuy().
    setBusy(true);
    playLayoutAnimation(kCloseAnimation, [this] { buyOverCallBack(); });
}

void PropertyLayer::buyOverCallBack() {
    // The range 20011 to 20014 covers the close button and the packs; the coins tag 1982 and the
    // initial -1 fall outside.
    if (m_pressedTag >= kCloseTag && m_pressedTag <= kBuyPack3Tag) {
        post("buy_xn_nnn_msg");
    }
    removeSelf();
}
