/*
 * Shows the free-coins offer and turns its buttons into platform calls or its own closing. A touch
 * goes from freeCoinsBtnCallback through scaleAction to normalCallback, which acts by the button's
 * tag. The video and close buttons take no touches until the opening animation has ended. Closing
 * plays its animation with the busy flag set, then posts the closing message and tells the host,
 * if there is one.
 */
#include "menus/ViewAndWall.h"

#include "data/HearControl.h"
#include "menus/UiDelegate.h"
#include "progress/OpJni.h"

#include "ui/Button.h"

ViewAndWall* ViewAndWall::create() {
    auto* created = new ViewAndWall();
    return engine::autoreleaseCreated(created, created->init());
}

bool ViewAndWall::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    setTag(kLayerTag);
    addBackdrop(kBackdropOpacity);
    playEffect(HearControl::kOpenSound);
    // A layout that does not load fails init, so create() gives null before any button is bound.
    if (!loadLayout(kLayoutPath, kZOrder, kTouchPriority)) {
        return false;
    }
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        freeCoinsBtnCallback(sender, phase);
    };
    m_freeButton = bindButton(kFreeButton.name, kFreeTag, handler);
    m_offerButton = bindButton(kOfferButton.name, kOfferTag, handler);
    m_closeButton = bindButton(kCloseButton.name, kCloseTag, handler);
    setAllWidgetTouchEable(false);
    refreshShow();
    OpJni::hiddenBanner();
    return true;
}

void ViewAndWall::onEnter() {
    DialogLayer::onEnter();
    // The layer hears its own closing message; the same message posted from elsewhere removes it
    // as well.
    observe("free_coins_close_msg", [this](engine::Ref* sender) { guanBilayer(sender); });
}

void ViewAndWall::onEnterTransitionDidFinish() {
    DialogLayer::onEnterTransitionDidFinish();
    playLayoutAnimation(kOpenAnimation, [this] { enterOkCallBack(); });
}

void ViewAndWall::refreshShow() {
    // Readiness is asked once per call and not followed, so a video that loads later needs another
    // refresh.
    setButtonEnabled(m_freeButton, OpJni::callIsVideoReady());
    setButtonEnabled(m_offerButton, OpJni::hasOffer());
}

void ViewAndWall::setAllWidgetTouchEable(bool enabled) {
    for (engine::Button* button : {m_freeButton, m_closeButton}) {
        if (button) {
            button->setTouchEnabled(enabled);
        }
    }
}

void ViewAndWall::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void ViewAndWall::freeCoinsBtnCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    scaleAction(phase, sender);
}

void ViewAndWall::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    pressThenDispatch(widget, phase, kSlowScaleTime, HearControl::kButtonSound,
                      [this](engine::Widget* pressed) { normalCallback(pressed); });
}

void ViewAndWall::normalCallback(engine::Widget* widget) {
    switch (widget->getTag()) {
    case kFreeTag:
        OpJni::callVideoPlay();
        break;
    case kOfferTag:
        OpJni::callOfferWall();
        break;
    case kCloseTag:
        // Asked again because a second press may already be on its way here when the first one
        // sets busy; the closing animation must start only once.
        if (isBusy()) {
            return;
        }
        setBusy(true);
        playLayoutAnimation(kCloseAnimation, [this] { setOverCallBack(); });
        break;
    default:
        break;
    }
}

void ViewAndWall::setOverCallBack() {
    // guanBilayer removes this offer; it stays valid until the frame ends.
    post("free_coins_close_msg");
    setBusy(false);
    if (m_host) {
        m_host->removeThisNode(kCloseTag, this);
    } else {
        removeSelf();
    }
}

void ViewAndWall::guanBilayer(engine::Ref*) {
    post("shop_close_msg");
    removeSelf();
}
