package zembrak.host;

import java.io.IOException;

/** What the engine asks of the device. */
final class EngineHelper {
    private EngineHelper() {}

    /** Bottom, left, right and top, in pixels. */
    static int[] getSafeInsets() {
        return new int[] {0, 0, 0, Host.options().topInset};
    }

    static boolean openURL(String url) {
        Journal.write("link", "open", "url", url);
        if (Host.options().headless) return true;
        try {
            new ProcessBuilder("xdg-open", url).inheritIO().start();
            return true;
        } catch (IOException e) {
            System.err.println("zembrak: no browser to open " + url + " with");
            return false;
        }
    }
}
