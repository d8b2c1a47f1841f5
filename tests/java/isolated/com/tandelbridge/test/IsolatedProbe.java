package com.tandelbridge.test;

/**
 * Loaded by its own class loader together with the reduced OpMain beside it,
 * so the game's lookups from this native method find that OpMain.
 */
public final class IsolatedProbe {
    private IsolatedProbe() {}

    public static native boolean callIsVideoReady();
}
