package com.brenvikstudios.brenlib.helpers;

import java.util.Locale;

/** Case conversion for the library. It names files too, so it must not depend on the user's locale. */
public final class StringHelper {
    private StringHelper() {}

    public static String toLower(String text) {
        return text.toLowerCase(Locale.ROOT);
    }

    public static String toUpper(String text) {
        return text.toUpperCase(Locale.ROOT);
    }
}
