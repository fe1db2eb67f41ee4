package zembrak.host;

/** Install attribution. A desktop has nobody to tell, so the session is only journalled. */
public final class Attribution {
    private static volatile boolean started;

    private Attribution() {}

    public static void start(String token, String environment, boolean allowIdfaReading) {
        boolean valid = !token.isEmpty();
        started = true;
        write("start", "hasToken", valid, "environment", environment, "allowIdfaReading", allowIdfaReading);
        Callbacks.post(() -> sessionDidStart(valid, valid ? "Session started" : "The app token is missing"));
    }

    public static void onPause() {
        write("pause");
    }

    public static void onResume() {
        write("resume");
    }

    public static void appWillOpenUrl(String url) {
        write("will_open_url", "url", url);
    }

    /** For tests: the link that led to the install. */
    public static void scriptDeferredDeeplink(String url) {
        Callbacks.post(
                () -> write("deferred_deeplink", "url", url, "accepted", deferredDeeplinkDidArrive(url)));
    }

    private static void write(String name, Object... params) {
        if (started) Journal.write("attribution", name, params);
    }

    private static native void sessionDidStart(boolean success, String message);

    private static native boolean deferredDeeplinkDidArrive(String url);
}
