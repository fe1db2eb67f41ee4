package com.brenvikstudios.brenlib.notifications;

import java.time.LocalTime;
import java.util.HashSet;
import java.util.Set;
import zembrak.host.Journal;

/** Local notifications, journalled in place of being shown. Engine thread. */
public final class AlarmNotificationManager {
    private static final Set<String> scheduled = new HashSet<>();

    private AlarmNotificationManager() {}

    public static void setup() {
        Journal.write("notifications", "setup");
    }

    /** Refuses a notification without an id, or with neither a time of day nor a repeat. */
    public static boolean scheduleNotification(String type, String id, String title, String message, int hour,
            int minute, int repeatMilliseconds, boolean flag) {
        if (id.isEmpty() || !(isTimeOfDay(hour, minute) || repeatMilliseconds > 0)) return false;
        scheduled.add(id);
        Journal.write("notifications", "schedule", "type", type, "id", id, "title", title, "message", message,
                "hour", hour, "minute", minute, "repeatMilliseconds", repeatMilliseconds, "flag", flag);
        return true;
    }

    /** False when nothing is scheduled under that id. */
    public static boolean unscheduleNotification(String id) {
        if (!scheduled.remove(id)) return false;
        Journal.write("notifications", "unschedule", "id", id);
        return true;
    }

    public static void closeAllNotifications() {
        Journal.write("notifications", "close_all");
    }

    private static boolean isTimeOfDay(int hour, int minute) {
        return hour >= 0 && hour <= LocalTime.MAX.getHour() && minute >= 0
                && minute <= LocalTime.MAX.getMinute();
    }
}
