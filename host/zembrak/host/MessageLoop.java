package zembrak.host;

/** JUCE's dispatch loop, on which its timers tick. */
final class MessageLoop {
    private MessageLoop() {}

    /** On the main thread; returns after {@link #stop}. */
    static native void run();

    /** Any thread. */
    static native void stop();
}
