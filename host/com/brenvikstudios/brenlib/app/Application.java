package com.brenvikstudios.brenlib.app;

import zembrak.host.Journal;

/** What the app's package says about itself. */
public final class Application {
    private Application() {}

    public static String getPackageName() {
        return "com.brenvikstudios.zembrak";
    }

    public static String getAppVersion() {
        return "1.0.0";
    }

    /** A desktop has no page of permissions for an app. */
    public static void openAppSettings() {
        Journal.write("permissions", "open_settings");
    }
}
