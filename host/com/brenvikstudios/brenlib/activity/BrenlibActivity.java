package com.brenvikstudios.brenlib.activity;

import zembrak.host.Engine;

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

    private native void constructNativeClass();

    private native void destroyNativeClass();
}
