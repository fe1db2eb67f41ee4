package zembrak.host;

import java.util.concurrent.Executor;
import java.util.concurrent.Executors;

/** The thread on which the services answer the library, in order, as they would on a phone. */
public final class Callbacks {
    private static final Executor THREAD = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "callbacks");
        thread.setDaemon(true);
        return thread;
    });

    private Callbacks() {}

    public static void post(Runnable callback) {
        THREAD.execute(callback);
    }
}
