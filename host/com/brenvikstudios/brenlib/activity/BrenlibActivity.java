package com.brenvikstudios.brenlib.activity;

import zembrak.host.Engine;
import zembrak.host.Journal;
import zembrak.host.TestLoop;

/** The app's one activity. It is created and destroyed on the main thread, and paused on the engine's. */
public class BrenlibActivity {
    /** The address of the native counterpart, which sets it. */
    private long cppCounterpartInstance;
    private boolean resumed;
    private boolean everResumed;

    public void onCreate() {
        constructNativeClass();
    }

    public void onResume() {
        if (resumed) return;
        resumed = true;
        // The first resume follows the launch, when the app is in the foreground already.
        if (everResumed) Engine.enterForeground();
        everResumed = true;
    }

    public void onPause() {
        if (!resumed) return;
        resumed = false;
        Engine.enterBackground();
    }

    public void onDestroy() {
        destroyNativeClass();
    }

    /** Covers the screen while a full-screen ad loads. No ad does on a desktop, so it is only journalled. */
    public static void showLoading(String message) {
        Journal.write("loading", "show", "message", message);
    }

    public static void hideLoading() {
        Journal.write("loading", "hide");
    }

    public static void vibrate(int milliseconds) {
        Journal.write("vibration", "vibrate", "milliseconds", milliseconds);
    }

    /** The replay of a test-loop launch has come to its end. */
    public static void finishTestLab() {
        TestLoop.finish();
    }

    /** The test of a test-loop launch could not be loaded, or is stuck. */
    public static void failTestLab(String reason) {
        TestLoop.fail(reason);
    }

    /** Hands a push notification to the library. Any thread. */
    public static native void onPushNotificated(String json, boolean openedByUser);

    private native void constructNativeClass();

    private native void destroyNativeClass();
}
