package com.brenvikstudios.brenlib.analytics;

import zembrak.host.Journal;

/** Journalled apart from the events, so that the service "analytics" holds those alone. */
public final class Analytics {
    private Analytics() {}

    public static void initialize() {
        Journal.write("analytics_setup", "initialize");
    }

    public static void setUserProperty(String name, String value) {
        Journal.write("analytics_setup", "user_property", name, value);
    }
}
