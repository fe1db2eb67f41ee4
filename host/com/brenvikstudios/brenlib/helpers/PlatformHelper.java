package com.brenvikstudios.brenlib.helpers;

public final class PlatformHelper {
    /** Grows with every release; one-time data migrations are keyed by it. */
    private static final int VERSION_CODE = 100;

    private PlatformHelper() {}

    /** The system that the app runs on here is the VM. */
    public static int getSystemVersion() {
        return Runtime.version().feature();
    }

    public static int getVersionCode() {
        return VERSION_CODE;
    }
}
