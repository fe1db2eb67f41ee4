package com.brenvikstudios.brenlib.analytics;

import java.util.LinkedHashMap;
import java.util.Map;
import zembrak.host.Journal;

/** One event, journalled with its parameters in the order they were set. */
public final class AnalyticsEvent {
    private final String name;
    private final Map<String, Object> params = new LinkedHashMap<>();

    public AnalyticsEvent(String name) {
        this.name = name;
    }

    public void setParam(String key, boolean value) {
        params.put(key, value);
    }

    public void setParam(String key, int value) {
        params.put(key, value);
    }

    public void setParam(String key, double value) {
        params.put(key, value);
    }

    public void setParam(String key, String value) {
        params.put(key, value);
    }

    public void send() {
        Journal.write("analytics", name, params);
    }
}
