package zembrak.host;

import com.brenvikstudios.brenlib.activity.BrenlibActivity;
import com.brenvikstudios.brenlib.app.BVApplication;
import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.locks.LockSupport;

/**
 * Plays the phone: the main thread loads the library, creates the activity and runs JUCE's message loop, and
 * the engine thread launches the app and makes its frames.
 */
public final class Host {
    private static final int SUCCEEDED = 0;
    private static final int FAILED = 1;
    private static final int BAD_OPTION = 2;
    private static final long ENGINE_STACK_BYTES = 8 << 20;
    /** How long a signal waits for the app to leave by the usual way. */
    private static final long PATIENCE_NANOS = TimeUnit.SECONDS.toNanos(5);

    private static volatile Options options;
    private static volatile BrenlibActivity activity;
    private static volatile int status = FAILED;
    /** Held until the process ends, however it ends. */
    private static FileLock dataLock;

    private Host() {}

    public static Options options() {
        return options;
    }

    /** The folder that holds the library, the app package and the demo catalog. */
    public static Path home() {
        return Path.of(System.getProperty("zembrak.home"));
    }

    /** The read-only zip whose entries lie under "assets/". */
    public static Path appPackage() {
        return home().resolve("app-package.zip");
    }

    public static void main(String[] args) {
        try {
            options = new Options(args);
        } catch (IllegalArgumentException e) {
            exit(BAD_OPTION, e.getMessage());
        }
        if (options.help) {
            System.out.print(Options.USAGE);
            return;
        }
        try {
            if (!claimDataDir()) exit(FAILED, "already running with " + options.dataDir + " (see --data-dir)");
            create();
        } catch (IOException e) {
            exit(FAILED, "cannot start: " + e);
        }
        if (!Engine.mount(options.dataDir.resolve("files").toString(), appPackage().toString())) {
            exit(FAILED, "cannot use " + options.dataDir + " or read " + appPackage());
        }

        Runtime.getRuntime().addShutdownHook(new Thread(Host::closeOnSignal));
        new Thread(null, Host::runEngine, "Engine", ENGINE_STACK_BYTES).start();
        MessageLoop.run();
        activity.onDestroy();
        Engine.endProcess(status);
    }

    /** For a program that embeds the VM and is itself the engine thread: all that comes before the launch. */
    static void embed(String[] args) {
        options = new Options(args);
        CompletableFuture<Void> created = new CompletableFuture<>();
        Runnable main = () -> {
            try {
                create();
            } catch (IOException | RuntimeException | LinkageError e) {
                created.completeExceptionally(e);
                return;
            }
            created.complete(null);
            MessageLoop.run();
        };
        new Thread(main, "Main").start();
        created.join();
    }

    static boolean launch() {
        if (!Engine.launch()) return false;
        activity.onResume();
        return true;
    }

    /** The window was restored or minimised. Engine thread. */
    static void setVisible(boolean visible) {
        if (visible) {
            activity.onResume();
        } else {
            activity.onPause();
        }
    }

    /**
     * A phone runs an app once. A second copy would empty the first one's temporary folder, and each would save
     * over the other's scores.
     */
    private static boolean claimDataDir() throws IOException {
        Path file = Files.createDirectories(options.dataDir).resolve("lock");
        dataLock = FileChannel.open(file, StandardOpenOption.CREATE, StandardOpenOption.WRITE).tryLock();
        return dataLock != null;
    }

    private static void create() throws IOException {
        Files.createDirectories(options.dataDir);
        if (options.screenshots != null) Files.createDirectories(options.screenshots);
        Journal.open(options.dataDir.resolve("journal.jsonl"));

        new BVApplication().onCreate();
        Engine.configure(options.width, options.height, options.topInset, options.language, openService(),
                options.headless, options.quitAfter, options.screenshots == null ? "" : options.screenshots.toString());
        activity = new BrenlibActivity();
        activity.onCreate();
        if (options.replay != null) TestLoop.start(options.replay);
    }

    /** The address that stands in for the content service; empty for none. */
    private static String openService() throws IOException {
        if (options.offline) return "";
        if (options.service != null) return options.service;
        return "127.0.0.1:" + new DemoService(home().resolve("catalog"), options.dataDir).port();
    }

    private static void runEngine() {
        try {
            if (!launch()) return;
            Engine.runFrames();
            activity.onPause();
            status = SUCCEEDED;
            TestLoop.failure().ifPresent(Host::fail);
        } finally {
            MessageLoop.stop();
        }
    }

    private static void closeOnSignal() {
        Engine.requestClose();
        LockSupport.parkNanos(PATIENCE_NANOS);
        Engine.endProcess(FAILED);
    }

    private static void fail(String message) {
        System.err.println("zembrak: " + message);
        status = FAILED;
    }

    private static void exit(int exitStatus, String message) {
        fail(message);
        System.exit(exitStatus);
    }
}
