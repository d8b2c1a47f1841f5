package com.tandelbridge;

/** A platform side that lacks callIsVideoReady: the game must fall back to its last answer. */
public final class OpMain {
    private OpMain() {}

    public static void showLaunchAd() {}
}
