package com.brenvikstudios.brenlib.app;

/** What the app's package says about itself. */
public final class Application {
    private Application() {}

    public static String getPackageName() {
        return "com.brenvikstudios.zembrak";
    }

    public static String getAppVersion() {
        return "1.0.0";
    }
}
