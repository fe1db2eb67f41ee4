package com.brenvikstudios.brenlib.remoteconfig;

import java.util.HashMap;
import java.util.Map;
import zembrak.host.Callbacks;
import zembrak.host.Engine;
import zembrak.host.Host;
import zembrak.host.Journal;
import zembrak.host.Json;

/**
 * The defaults file with the --remote options laid over it. Values are kept as text and converted when read;
 * one that is missing or does not convert reads as zero. Any thread.
 */
public final class RemoteConfig {
    private static volatile Map<String, String> values = Map.of();
    private static volatile boolean fetchSucceeds = true;

    private RemoteConfig() {}

    public static void setup(boolean debugMode, String defaultsPath) {
        Map<String, String> merged = readDefaults(defaultsPath);
        merged.putAll(Host.options().remote);
        values = merged;
        Journal.write("remote_config", "setup", "debugMode", debugMode, "defaults", defaultsPath);
    }

    /** There is nothing to download, but the library waits to hear that the values are final. */
    public static void requestFetch() {
        boolean success = fetchSucceeds;
        Journal.write("remote_config", "fetch", "success", success);
        Callbacks.post(() -> remoteConfigDidFetch(success));
    }

    public static String getString(String key) {
        return values.getOrDefault(key, "");
    }

    public static boolean getBoolean(String key) {
        return getString(key).matches("(?i)true|yes|on|1");
    }

    public static long getLong(String key) {
        try {
            return Long.parseLong(getString(key));
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    public static double getDouble(String key) {
        try {
            return Double.parseDouble(getString(key));
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    /** For tests: how every fetch ends from now on. */
    public static void scriptFetch(boolean success) {
        fetchSucceeds = success;
    }

    private static Map<String, String> readDefaults(String path) {
        Map<String, String> defaults = new HashMap<>();
        try {
            if (Json.parse(Engine.readAsset(path)) instanceof Map<?, ?> members) {
                members.forEach((key, value) -> {
                    if (value != null) defaults.put(key.toString(), value.toString());
                });
            }
        } catch (IllegalArgumentException e) {
            System.err.println("zembrak: the remote configuration has no defaults: " + e.getMessage());
        }
        return defaults;
    }

    private static native void remoteConfigDidFetch(boolean success);
}
