package zembrak.host;

import com.brenvikstudios.brenlib.activity.BrenlibActivity;
import java.util.Optional;

/** Launches the app as a device farm would, to replay one scenario, and keeps what became of it. */
public final class TestLoop {
    private static final String ACTION = "com.google.intent.action.TEST_LOOP";

    private static volatile int scenario;
    private static volatile String failure;

    private TestLoop() {}

    /** Before the launch, so that the notification is waiting when the first scene asks. */
    static void start(int number) {
        scenario = number;
        failure = "the app was closed before scenario " + number + " had ended";
        BrenlibActivity.onPushNotificated(Json.write(Json.object("action", ACTION, "scenario", "" + number)), true);
    }

    public static void finish() {
        failure = null;
        Journal.write("test_lab", "finish");
    }

    public static void fail(String reason) {
        failure = "cannot replay scenario " + scenario + ": " + reason;
        Journal.write("test_lab", "fail", "reason", reason);
    }

    /** Empty after an ordinary launch, and after a replay that ran to its end. */
    static Optional<String> failure() {
        return Optional.ofNullable(failure);
    }
}
