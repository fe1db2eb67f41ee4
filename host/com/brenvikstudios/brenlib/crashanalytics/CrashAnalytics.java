package com.brenvikstudios.brenlib.crashanalytics;

import zembrak.host.Journal;

/** Breadcrumbs and non-fatal exceptions, journalled under their level. Any thread. */
public final class CrashAnalytics {
    private CrashAnalytics() {}

    public static void verbose(String text) {
        write("verbose", text);
    }

    public static void log(String text) {
        write("log", text);
    }

    public static void warning(String text) {
        write("warning", text);
    }

    public static void error(String text) {
        write("error", text);
    }

    public static void recordException(String text) {
        write("exception", text);
    }

    private static void write(String level, String text) {
        Journal.write("crash", level, "text", text);
    }
}
