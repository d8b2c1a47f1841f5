package com.tandelbridge;

/**
 * The native methods a Java renderer calls to drive the game (docs/jni.md).
 * A real host calls them from its GL thread; the harness calls them from main.
 */
public final class GameRenderer {
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private GameRenderer() {}

    public static native void nativeSetFolders(String assetRoot, String dataFolder);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeShutdown();
}
