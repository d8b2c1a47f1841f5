package com.tandelbridge.test;

import com.common.utils.UmengEvent;
import com.tandelbridge.GameRenderer;
import com.tandelbridge.OpMain;

import java.io.File;
import java.io.IOException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * The JNI harness: loads the game library into this JVM, starts the game
 * through its entry points, runs frames and checks what reached Java and what
 * came back. Arguments: the folder of the isolated classes and the asset folder.
 * Prints "N passed, M failed" and exits non-zero on a failure.
 */
public final class BridgeTest {
    private static final int JNI_VERSION_1_4 = 0x00010004;
    private static final int PACK_3_COINS = 1300; // the third "shop" entry of the assets
    private static final int INIT_GOLD = 300;     // "initgold" of the assets
    private static int passed = 0;
    private static int failed = 0;

    private BridgeTest() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            GameRenderer.nativeRender();
        }
    }

    /** Looks in its own folder first, so the reduced OpMain wins over the full one. */
    private static final class ChildFirstLoader extends URLClassLoader {
        ChildFirstLoader(URL url, ClassLoader parent) {
            super(new URL[] {url}, parent);
        }

        @Override
        protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
            synchronized (getClassLoadingLock(name)) {
                Class<?> found = findLoadedClass(name);
                if (found == null) {
                    try {
                        found = findClass(name);
                    } catch (ClassNotFoundException notHere) {
                        found = super.loadClass(name, false);
                    }
                }
                if (resolve) {
                    resolveClass(found);
                }
                return found;
            }
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.out.println("usage: BridgeTest ISOLATED_CLASSES ASSETS");
            System.exit(2);
        }
        Path data = Files.createTempDirectory("bubble-jni-");
        try {
            run(new File(args[0]), args[1], data.toString());
        } finally {
            deleteTree(data);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private static void run(File isolatedClasses, String assets, String data) throws Exception {
        System.loadLibrary("bubble_game");
        checkEqual(JNI_VERSION_1_4, Probe.libraryLoadVersion(), "library load answers JNI 1.4");

        // A purchase the platform side reports before the game has started (a
        // pending one, delivered at start) waits for the game and its data folder.
        OpMain.paySucc("fizzarc.volley.burst.coins3");
        GameRenderer.nativeSetFolders(assets, data);
        GameRenderer.nativeInit(1080, 1920);
        check(Probe.hasRunningScene(), "the first renderer start runs the application");
        check(Files.exists(Path.of(data, "settings.sqlite")),
              "the settings store is the one in the data folder");
        checkEqual(INIT_GOLD + PACK_3_COINS, Probe.userGold(),
                   "a purchase reported before the start is credited once the game runs");
        check(OpMain.calls.indexOf("showLaunchAd") == 0, "showLaunchAd comes first: " + OpMain.calls);
        check(OpMain.calls.indexOf("callOnRewardAwaken") > 0,
              "callOnRewardAwaken at launch: " + OpMain.calls);
        check(UmengEvent.events.contains("max_unlock_level|max_unlock_level|1"),
              "the first run's unlock event arrives with its three arguments: " + UmengEvent.events);
        frames(10);
        check(Probe.totalFrames() >= 10, "frames run: " + Probe.totalFrames());

        checkVideoReady(isolatedClasses);

        final int answer = Probe.sendEvent("into_level", "level_id", 7);
        checkEqual(UmengEvent.events.size(), answer, "onEvent answers from Java");
        checkEqual("into_level|level_id|7", UmengEvent.events.get(UmengEvent.events.size() - 1),
                   "onEvent carries its three arguments");
        Probe.sendEvent("niveau \u00e9t\u00e9 \u2713", "label", -2);
        checkEqual("niveau \u00e9t\u00e9 \u2713|label|-2",
                   UmengEvent.events.get(UmengEvent.events.size() - 1),
                   "text outside ASCII survives the trip");

        final int gold = Probe.userGold();
        OpMain.paySucc("fizzarc.volley.burst.coins3");
        checkEqual(gold + PACK_3_COINS, Probe.userGold(), "paySucc credits the third pack");
        OpMain.paySucc("fizzarc.volley.burst.coins9");
        OpMain.paySucc(null);
        checkEqual(gold + PACK_3_COINS, Probe.userGold(), "an unknown product credits nothing");
        OpMain.coinsReward(0);
        OpMain.coinsReward(-40);
        checkEqual(gold + PACK_3_COINS, Probe.userGold(), "a reward of no coins changes nothing");

        Probe.countNotifications("event_come_to_foreground");
        GameRenderer.nativeInit(1080, 1920);
        checkEqual(1, Probe.countNotifications("event_come_to_foreground"),
                   "a second renderer start posts the foreground notification once");
        final long before = Probe.totalFrames();
        frames(3);
        checkEqual(before + 3, Probe.totalFrames(), "frames go on on the new surface");

        checkInput();
        GameRenderer.nativeShutdown();
        check(!Probe.hasRunningScene(), "shutdown ends the application");
    }

    private static void checkVideoReady(File isolatedClasses) throws Exception {
        OpMain.videoReady = true;
        OpMain.calls.clear();
        check(Probe.callIsVideoReady(), "callIsVideoReady gives Java's answer (true)");
        checkEqual(1, OpMain.calls.size(), "callIsVideoReady reached Java once");

        try (URLClassLoader loader =
                 new ChildFirstLoader(isolatedClasses.toURI().toURL(), BridgeTest.class.getClassLoader())) {
            Class<?> isolated = loader.loadClass("com.tandelbridge.test.IsolatedProbe");
            check(isolated.getClassLoader() == loader, "the isolated probe has its own loader");
            Probe.bindIsolated(isolated);
            boolean missing = (Boolean) isolated.getMethod("callIsVideoReady").invoke(null);
            check(missing, "without the Java method the last answer (true) comes back");
            OpMain.videoReady = false;
            check(!Probe.callIsVideoReady(), "callIsVideoReady gives Java's answer (false)");
            missing = (Boolean) isolated.getMethod("callIsVideoReady").invoke(null);
            check(!missing, "without the Java method the last answer (false) comes back");
            checkEqual(2, OpMain.calls.size(), "the missing method was never Java's to answer");
        }
    }

    private static void checkInput() {
        check(GameRenderer.nativeKeyDown(GameRenderer.KEYCODE_BACK), "the back key is taken");
        check(GameRenderer.nativeKeyDown(GameRenderer.KEYCODE_MENU), "the menu key is taken");
        check(!GameRenderer.nativeKeyDown(24), "other keys are left to Java");
        GameRenderer.nativeTouchesBegin(0, 540f, 960f);
        GameRenderer.nativeTouchesMove(new int[] {0}, new float[] {560f}, new float[] {900f});
        GameRenderer.nativeTouchesMove(new int[] {0, 1}, new float[] {1f}, new float[] {1f, 2f});
        GameRenderer.nativeTouchesMove(null, null, null);
        GameRenderer.nativeTouchesEnd(0, 560f, 900f);
        GameRenderer.nativeTouchesCancel(new int[] {1}, new float[] {3f}, new float[] {4f});
        frames(1);

        GameRenderer.nativeOnPause();
        check(!Probe.isAnimating(), "pause stops the frame loop");
        final long paused = Probe.totalFrames();
        frames(5);
        checkEqual(paused, Probe.totalFrames(), "no frame runs while paused");
        GameRenderer.nativeOnResume();
        check(Probe.isAnimating(), "resume starts the frame loop");
        frames(2);
        checkEqual(paused + 2, Probe.totalFrames(), "frames run again after resume");
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            paths.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
    }
}
