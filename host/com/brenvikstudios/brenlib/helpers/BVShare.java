package com.brenvikstudios.brenlib.helpers;

import zembrak.host.Journal;

/** The share sheet, journalled in place of being shown. */
public final class BVShare {
    private BVShare() {}

    public static void shareFile(String path) {
        Journal.write("share", "file", "path", path);
    }

    public static void shareMessage(String text) {
        Journal.write("share", "message", "text", text);
    }
}
