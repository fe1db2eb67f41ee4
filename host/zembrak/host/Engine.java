package zembrak.host;

/** The engine's native side. The thread that calls {@link #launch} is the engine thread from then on. */
public final class Engine {
    private Engine() {}

    static native boolean mount(String writableFolder, String appPackage);

    static native void configure(int width, int height, int topInset, String language, String service,
            boolean headless, double quitAfter, String screenshotFolder);

    /** The text of an asset, as the library sees it; empty when there is none. Any thread. */
    public static native String readAsset(String path);

    static native boolean launch();

    /** Returns when the app has been closed. */
    static native void runFrames();

    public static native void enterBackground();

    public static native void enterForeground();

    /** As closing the window does. Any thread. */
    static native void requestClose();

    /** Ends the process without running static destructors under the audio threads' feet. */
    static native void endProcess(int status);
}
