package com.brenvikstudios.brenlib.permissions;

import java.util.function.Consumer;
import zembrak.host.Callbacks;
import zembrak.host.Journal;

/** A desktop program may already do all of this, so every request is granted. */
public final class Permissions {
    private static volatile boolean granting = true;

    private Permissions() {}

    public static void requestReadExternalStorage() {
        request("read_external_storage", Permissions::onRequestReadExternalStorageResult);
    }

    public static void requestWriteExternalStorage() {
        request("write_external_storage", Permissions::onRequestWriteExternalStorageResult);
    }

    public static void requestMicrophone() {
        request("microphone", Permissions::onRequestMicrophoneResult);
    }

    public static boolean isMicrophoneAuthorized() {
        return granting;
    }

    /** For tests: the answer to every request from now on. */
    public static void scriptAnswer(boolean granted) {
        granting = granted;
    }

    private static void request(String permission, Consumer<Boolean> result) {
        boolean granted = granting;
        Journal.write("permissions", permission, "granted", granted);
        Callbacks.post(() -> result.accept(granted));
    }

    private static native void onRequestReadExternalStorageResult(boolean granted);

    private static native void onRequestWriteExternalStorageResult(boolean granted);

    private static native void onRequestMicrophoneResult(boolean granted);
}
