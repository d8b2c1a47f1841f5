package com.tandelbridge;

import java.util.ArrayList;
import java.util.List;

/**
 * The platform side as the game sees it, for the JNI harness: every static
 * method the game calls records its name and gives the answer the test set.
 * The two native methods are the game's callbacks.
 */
public final class OpMain {
    public static final List<String> calls = new ArrayList<>();
    public static boolean videoReady = false;
    public static boolean backHandled = false;
    public static boolean nativeAds = false;
    public static boolean offers = false;

    private OpMain() {}

    public static void showLaunchAd() { calls.add("showLaunchAd"); }
    public static boolean callOnBackPressed() { calls.add("callOnBackPressed"); return backHandled; }
    public static void callViewInMarket() { calls.add("callViewInMarket"); }
    public static void callShare() { calls.add("callShare"); }
    public static void hideBanner() { calls.add("hideBanner"); }
    public static boolean callIsVideoReady() { calls.add("callIsVideoReady"); return videoReady; }
    public static void callVideoPlay() { calls.add("callVideoPlay"); }
    public static void concealNativeAd() { calls.add("concealNativeAd"); }
    public static boolean usableNativeAds() { calls.add("usableNativeAds"); return nativeAds; }
    public static void callOferrwallPlay() { calls.add("callOferrwallPlay"); }
    public static boolean hasOffer() { calls.add("hasOffer"); return offers; }
    public static void callOnRewardAwaken() { calls.add("callOnRewardAwaken"); }
    public static void callStartRewardAwaken() { calls.add("callStartRewardAwaken"); }
    public static void getGiftAd() { calls.add("getGiftAd"); }
    public static void InterstitialForNecessary() { calls.add("InterstitialForNecessary"); }

    /** A purchase of the product completed. */
    public static native void paySucc(String productId);
    /** Coins were earned (a rewarded video or an offer). */
    public static native void coinsReward(int coins);
}
