/*
 * Turns game requests into static Java calls by method name, with small helpers for calls without
 * an answer and for yes/no questions; onEvent builds its own call because it passes arguments to
 * another class. In the other direction, paySucc hands a purchase to GlobalData, and coinsReward
 * either revives a waiting game or shows a popup. That popup comes from a factory that has to be
 * set beforehand.
 */
#include "progress/OpJni.h"

#include "progress/GlobalData.h"
#include "progress/LateResurrectionTarget.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "platform/JniAccess.h"

bool OpJni::_isVideoReady = false;
int OpJni::_coinsReward = 0;

namespace {

OpJni::PopupFactory& popupFactory() {
    // Built on first use, so the factory can be set at any point of start-up; until then it is
    // empty.
    static OpJni::PopupFactory factory;
    return factory;
}

engine::JniMethod mainMethod(const char* name, const char* signature) {
    return {OpJni::kMainClass, name, signature};
}

void callVoid(const char* name) {
    engine::JniAccess::callStaticVoidMethod(mainMethod(name, "()V"));
}

// An empty optional means that nobody answered, which is different from an answered false; the
// callers choose the fallback.
std::optional<bool> askBool(const char* name) {
    return engine::JniAccess::callStaticBooleanMethod(mainMethod(name, "()Z"));
}

} // namespace

void OpJni::callBegin() {
    callVoid("showLaunchAd");
}

bool OpJni::callOnBackPressed() {
    return askBool("callOnBackPressed").value_or(false);
}

void OpJni::callToMarket() {
    callVoid("callViewInMarket");
}

void OpJni::callShare() {
    callVoid("callShare");
}

void OpJni::hiddenBanner() {
    callVoid("hideBanner");
}

bool OpJni::callIsVideoReady() {
    // Tests whether an answer came, not what it was: an answered false replaces a remembered true.
    if (std::optional<bool> ready = askBool("callIsVideoReady")) {
        _isVideoReady = *ready;
    }
    return _isVideoReady;
}

void OpJni::callVideoPlay() {
    callVoid("callVideoPlay");
}

void OpJni::hiddenNativeAd() {
    callVoid("concealNativeAd");
    hiddenBanner();
}

bool OpJni::isNativeAdsAvailable() {
    return askBool("usableNativeAds").value_or(false);
}

void OpJni::callOfferWall() {
    callVoid("callOferrwallPlay");
}

bool OpJni::hasOffer() {
    return askBool("hasOffer").value_or(false);
}

void OpJni::toaWakenCoin() {
    callVoid("callOnRewardAwaken");
}

void OpJni::callStartRewardAwaken() {
    callVoid("callStartRewardAwaken");
}

void OpJni::showGiftAd() {
    callVoid("getGiftAd");
}

void OpJni::mustbeShowInterstitial() {
    callVoid("InterstitialForNecessary");
}

int OpJni::onEvent(const char* eventId, const char* label, int value) {
    const engine::JniMethod method{kEventClass, "onEvent", kEventSignature};
    return engine::JniAccess::callStaticIntMethod(method, {eventId, label, value}).value_or(0);
}

void OpJni::paySucc(const std::string& productId) {
    GlobalData::sharedGlobalData()->ShopSuccess(productId);
}

void OpJni::coinsReward(int coins) {
    GlobalData* globals = GlobalData::sharedGlobalData();
    if (globals->getfreeFuhuo()) {
        // The video was watched for a revive; without a game to revive the
        // request stays pending until the next game layer clears it.
        if (LateResurrectionTarget* game = LateResurrectionTarget::onStage()) {
            game->lateGameResurrection();
            // Cleared only once a game was told to revive, so one watched video gives one revive.
            globals->setfreeFuhuo(false);
        }
        // Coins passed along with a pending revive are not paid out.
        return;
    }
    if (coins <= 0) {
        return;
    }
    // Recorded before the popup is looked for, so the amount stays readable even when nothing can
    // be shown.
    _coinsReward = coins;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !popupFactory()) {
        engine::log("platform bridge: a reward of %d coins has no %s to show it", coins,
                    scene ? "coins reward popup" : "running scene");
        return;
    }
    if (engine::Node* popup = popupFactory()()) {
        scene->addChild(popup, kCoinsRewardPopupZOrder);
    }
}

void OpJni::setCoinsRewardPopupFactory(PopupFactory factory) {
    popupFactory() = std::move(factory);
}
