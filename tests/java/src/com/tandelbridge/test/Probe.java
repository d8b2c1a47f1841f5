package com.tandelbridge.test;

/** Test-only native calls into the game library (the probe library). */
final class Probe {
    static {
        System.loadLibrary("bubble_jni_probe");
    }

    private Probe() {}

    /** Runs the library-load entry again and gives what it returns. */
    static native int libraryLoadVersion();
    static native boolean callIsVideoReady();
    static native int sendEvent(String eventId, String label, int value);
    static native int userGold();
    /** How many times the notification was posted since the last count. */
    static native int countNotifications(String name);
    static native long totalFrames();
    static native boolean hasRunningScene();
    static native boolean isAnimating();
    /** Binds the native methods of a class loaded by another class loader. */
    static native void bindIsolated(Class<?> isolatedProbe);
}
