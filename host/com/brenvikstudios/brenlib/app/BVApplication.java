package com.brenvikstudios.brenlib.app;

import android.content.Context;

/** Loads the library and starts JUCE, on the main thread. */
public final class BVApplication implements Context {
    public void onCreate() {
        System.loadLibrary("zembrak");
        initialiseJUCE(this);
    }

    private static native void initialiseJUCE(Context context);
}
