#pragma once
// The game's only way to the platform side (ads, rewarded videos, offer wall,
// store page, sharing, analytics events): each operation calls one static
// Java method through engine::JniAccess, which uses real JNI when a Java VM
// was handed over and the host's native answers otherwise. A call nobody
// answers is skipped; the operations that answer then give false or 0, except
// callIsVideoReady, which gives its last answer again.
//
// The platform side's way back is paySucc and coinsReward, which the exported
// JNI functions (jni/) and the desktop stand-in call on the engine's thread.
//
// No instances; the static state lives for the whole run. Main thread only.

#include <functional>
#include <string>

namespace engine {
class Node;
}

class OpJni {
public:
    static constexpr const char* kMainClass = "com/tandelbridge/OpMain";
    static constexpr const char* kEventClass = "com/common/utils/UmengEvent";
    static constexpr const char* kEventSignature = "(Ljava/lang/String;Ljava/lang/String;I)I";

    // Calls on "com/tandelbridge/OpMain" ----------------------------------
    /// "showLaunchAd": the launch advertisement.
    static void callBegin();
    /// "callOnBackPressed": the platform side decides about leaving the game.
    static bool callOnBackPressed();
    /// "callViewInMarket": the store page.
    static void callToMarket();
    static void callShare();
    /// "hideBanner".
    static void hiddenBanner();
    /// Asks whether a rewarded video is ready; remembers the answer in _isVideoReady.
    static bool callIsVideoReady();
    static void callVideoPlay();
    /// "concealNativeAd", then hiddenBanner().
    static void hiddenNativeAd();
    /// "usableNativeAds".
    static bool isNativeAdsAvailable();
    /// "callOferrwallPlay": the offer wall.
    static void callOfferWall();
    static bool hasOffer();
    /// "callOnRewardAwaken".
    static void toaWakenCoin();
    static void callStartRewardAwaken();
    /// "getGiftAd".
    static void showGiftAd();
    /// "InterstitialForNecessary".
    static void mustbeShowInterstitial();

    // Call on "com/common/utils/UmengEvent" -------------------------------
    /// An analytics event through the platform side; its answer, 0 when skipped.
    static int onEvent(const char* eventId, const char* label, int value);

    // The platform side's callbacks ----------------------------------------
    /// A purchase of productId completed: hands it to the purchase fulfilment.
    static void paySucc(const std::string& productId);
    /// Coins were earned: a pending free revive is applied, or else a positive
    /// amount is shown (and credited) by the coins reward popup.
    static void coinsReward(int coins);

    /// Makes the coins reward popup (autoreleased); set by the menus that own
    /// the popup. Without one a reward is logged and not shown.
    using PopupFactory = std::function<engine::Node*()>;
    static void setCoinsRewardPopupFactory(PopupFactory factory);

    static constexpr int kCoinsRewardPopupZOrder = 10000;

    static bool _isVideoReady; ///< the last answer of callIsVideoReady
    static int _coinsReward;   ///< the coins of the last coins reward
};
