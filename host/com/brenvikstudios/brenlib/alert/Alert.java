package com.brenvikstudios.brenlib.alert;

import zembrak.host.Journal;

/** The message box, journalled in place of being shown. */
public final class Alert {
    private Alert() {}

    public static void showMessage(String title, String message, String button) {
        Journal.write("alert", "show", "title", title, "message", message, "button", button);
    }
}
