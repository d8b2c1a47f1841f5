/*
 * Asks for a store rating and then hands the player on to the next step of the game through the
 * host. A finished touch sets the busy flag and ends in normalCallback, which either opens the
 * store and closes after a delay, or closes at once. Both choices raise the stored rate level, by
 * different amounts. GlobalData's win flag decides which text is shown and whether rating leads to
 * a free continue or to the result dialog.
 */
#include "menus/BubblePraise.h"

#include "menus/GameDialogHost.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"

#include "platform/SettingsStore.h"
#include "ui/Button.h"

namespace {

constexpr float kRateCloseDelay = 1.0f;
constexpr float kBusyClearDelay = 0.5f;
constexpr int kCloseRaise = 5;

int storedRateLevel() {
    return engine::SettingsStore::getInstance()->getIntegerForKey(BubblePraise::kRateLevelKey,
                                                                  BubblePraise::kDefaultRateLevel);
}

// Flushed at once, so the new level isn't left unsaved while the player is away in the store.
void storeRateLevel(int level) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(BubblePraise::kRateLevelKey, level);
    store->flush();
}

} // namespace

BubblePraise* BubblePraise::create(GameDialogHost* host) {
    auto* created = new BubblePraise();
    created->m_host = host;
    return engine::autoreleaseCreated(created, created->init());
}

bool BubblePraise::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    addBackdrop(kBackdropOpacity);
    if (!loadLayout(kLayoutPath, 0, kTouchPriority)) {
        return false;
    }
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        mainBtnCallback(sender, phase);
    };
    bindButton("btn_rate", kRateTag, handler);
    bindButton("btn_close", kCloseTag, handler);
    const bool won = GlobalData::sharedGlobalData()->getGameWin();
    if (auto* rateText = widget<engine::Widget>("rate")) {
        rateText->setVisible(won);
    }
    if (auto* rebornText = widget<engine::Widget>("reborn")) {
        rebornText->setVisible(!won);
    }
    return true;
}

void BubblePraise::mainBtnCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    scaleAction(phase, sender);
}

void BubblePraise::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // Set before the release animation is started, so a second tap during it is dropped by
    // mainBtnCallback.
    if (phase == engine::TouchPhase::Ended) {
        setBusy(true);
    }
    pressThenDispatch(widget, phase, kSlowScaleTime, nullptr,
                      [this](engine::Widget* pressed) { normalCallback(pressed); });
}

void BubblePraise::normalCallback(engine::Widget* widget) {
    scheduleOnce(
        "busy", [this](float dt) { wait_update_actisRuning(dt); }, kBusyClearDelay);
    if (widget->getTag() == kRateTag) {
        toRateNoGold();
    } else if (widget->getTag() == kCloseTag) {
        // Closing raises the level by a fixed step: from the default 6 to 11, then 16.
        storeRateLevel(storedRateLevel() + kCloseRaise);
        CloseRate1(0.0f);
    }
}

void BubblePraise::toRateNoGold() {
    OpJni::callToMarket();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(kHaveRateKey, true);
    // Rating doubles the level instead: the default 6 becomes 12.
    storeRateLevel(2 * storedRateLevel());
    scheduleOnce(
        "CloseRate", [this](float dt) { CloseRate(dt); }, kRateCloseDelay);
}

void BubblePraise::wait_update_actisRuning(float) {
    setBusy(false);
}

// Reached after rating. A lost game is continued and a won one goes to its result; without a host
// the dialog just closes.
void BubblePraise::CloseRate(float) {
    if (m_host && !GlobalData::sharedGlobalData()->getGameWin()) {
        m_host->GameResurrection(nullptr);
    } else if (m_host) {
        m_host->toWinlayer();
    }
    close();
}

// Reached by the close button: no rating, so a lost game gets no continue and goes to the result
// dialog too.
void BubblePraise::CloseRate1(float) {
    if (m_host) {
        m_host->toWinlayer();
    }
    close();
}

void BubblePraise::close() {
    removeAllChildren();
    removeSelf();
}
