/*
 * Steps through the guide pages of the current level and closes itself after the last. flushShow
 * is the centre: init calls it for page 0 and each accepted tap on the skip picture calls it again
 * with a higher index. A finger page stops this paging by hiding the skip picture and letting
 * touches through, so from there the shot notification closes the overlay. Both ways of closing
 * set the busy flag first, so they can't both run, and both end by marking the tutorial ended.
 */
#include "menus/BubbleGuidence.h"

#include "data/HearControl.h"
#include "data/UiConfig.h"
#include "progress/UserData.h"

#include "actions/Action.h"
#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "ui/Panel.h"
#include "ui/TextLabel.h"

namespace {

const engine::Color3B kNoticeColour(160, 82, 45);

void hide(engine::Widget* widget) {
    if (widget) {
        widget->setVisible(false);
    }
}

} // namespace

BubbleGuidence* BubbleGuidence::create() {
    auto* created = new BubbleGuidence();
    return engine::autoreleaseCreated(created, created->init());
}

bool BubbleGuidence::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    // Cleared before the layout is loaded and set again only by the two closing callbacks.
    UserData::sharedUserData()->setIsYingdaoEnd(false);
    addBackdrop(kLightBackdropOpacity);
    if (!loadLayout(kLayoutPath, 0)) {
        return false;
    }
    m_notice = widget<engine::TextLabel>(kNotice.name);
    m_skipPicture = widget<engine::Widget>(kSkipPicture.name);
    if (m_skipPicture) {
        m_skipPicture->setTouchEnabled(true);
        m_skipPicture->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchPhase phase) {
                pannelTouchEvent(sender, phase);
            });
        // The resting scale comes from the layout, so the pressed size is relative to it and the
        // picture returns to its designed size.
        m_skipRestingScale = m_skipPicture->getScale();
        setPressScales(m_skipPicture, m_skipRestingScale, m_skipRestingScale * kPressedFactor);
    }
    m_level = UserData::sharedUserData()->currentLevel;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kFingerArmatureFile);
    flushShow();
    return true;
}

// Shots are listened for from here on, not from init, so one fired before the transition ends
// doesn't close the overlay.
void BubbleGuidence::onEnterTransitionDidFinish() {
    DialogLayer::onEnterTransitionDidFinish();
    observe("shoot_the_first_bubble", [this](engine::Ref* sender) { closeGuidCallback(sender); });
    playLayoutAnimation(kOpenAnimation);
}

void BubbleGuidence::flushShow() {
    // A copy of the list, so the reference to a page taken below stays valid until the method
    // returns.
    const std::vector<GUIDITEM> pages = UiConfig::getInstance()->getGuidPicArray(m_level).pages;
    const size_t n = static_cast<size_t>(m_pageIndex);
    // Also true at once for a level without pages. With 3 pages, the third tap raises the index to
    // 3 and ends here; busy then blocks further taps and a shot while the closing animation plays.
    if (n >= pages.size()) {
        setBusy(true);
        playLayoutAnimation(kCloseAnimation, [this] { guidFingerCallback(); });
        return;
    }
    const GUIDITEM& page = pages[n];
    if (page.picname == kFingerPage) {
        // The player aims at the board through the overlay; the first shot closes it.
        hide(widget<engine::Widget>(kMainPanelPicture.name));
        hide(m_skipPicture);
        hide(widget<engine::Widget>(kFingerFlag.name));
        // The main panel, the root and the dialog each have to give up touches; one that kept them
        // could stop the player's aim before it reaches the board.
        auto* mainPanel = widget<engine::Panel>(kMainPanel.name);
        if (mainPanel) {
            mainPanel->setTouchEnabled(false);
            mainPanel->setBackGroundColorType(engine::BackgroundColorType::None);
        }
        if (auto* root = widget<engine::Widget>(kPanelRoot.name)) {
            root->setTouchEnabled(false);
        }
        setBlocksTouches(false);
        // Made once, so flushShow can meet a finger page again without stacking a second finger.
        if (!m_finger) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            m_finger = engine::Armature::create(kFingerArmature);
            m_finger->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
            addChild(m_finger, 1);
            m_finger->getAnimation()->play(kFingerMovement);
        }
        return;
    }
    if (m_notice) {
        m_notice->setText(page.noticestr);
        m_notice->setColor(kNoticeColour);
        m_notice->setFontSize(static_cast<float>(page.fontsize));
    }
    setPicVisible(page.picname);
}

// The layout holds the pictures of all levels' guides, so those of every guide are hidden before
// the wanted one is shown. Finger pages are skipped because their name marks a kind of page, not a
// picture.
void BubbleGuidence::setPicVisible(const std::string& name) {
    for (const GUIDPARAM& guide : UiConfig::getInstance()->guid_param) {
        for (const GUIDITEM& page : guide.pages) {
            if (page.picname != kFingerPage) {
                hide(widget<engine::Widget>(page.picname));
            }
        }
    }
    if (auto* shown = widget<engine::Widget>(name)) {
        shown->setVisible(true);
    }
}

void BubbleGuidence::pannelTouchEvent(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    pressFeedback(sender, phase, kQuickScaleTime, [this, sender] {
        releaseWidget(sender, kQuickScaleTime);
        playEffect(HearControl::kButtonSound);
        ++m_pageIndex;
        flushShow();
    });
}

// The first shot ends the tutorial whatever page is showing. If the overlay is already closing,
// only the opening animation is stopped and guidFingerCallback does the rest.
void BubbleGuidence::closeGuidCallback(engine::Ref*) {
    stopLayoutAnimation(kOpenAnimation);
    if (isBusy()) {
        return;
    }
    setBusy(true);
    if (m_finger) {
        m_finger->stopAllActions();
        m_finger->removeFromParent();
        m_finger = nullptr;
    }
    removeSelf();
    UserData::sharedUserData()->setIsYingdaoEnd(true);
}

void BubbleGuidence::guidFingerCallback() {
    removeSelf();
    UserData::sharedUserData()->setIsYingdaoEnd(true);
}
