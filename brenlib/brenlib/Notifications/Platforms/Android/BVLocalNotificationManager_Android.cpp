/*
 * Local notifications are handed to a Java class through static JNI calls. The base class has
 * already settled the time and the interval when `setupScheduleNotification` runs, so what remains
 * here is to add the current type and to turn seconds into capped milliseconds. Scheduling and
 * unscheduling report failure through a boolean from Java, which is logged and not passed on to
 * the caller.
 */
#include "brenlib/Notifications/Platforms/Android/BVLocalNotificationManager_Android.h"

#include <algorithm>
#include <limits>

#include "brenlib/Misc/BVDebug.h"
#include "engine/Jni.h"

using engine::jni::callStatic;

namespace {

constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/notifications/AlarmNotificationManager";

/// The Java side takes 32 bits, which is a little under 25 days.
int toCappedMilliseconds(int seconds) {
    // The product is formed in 64 bits, as it could overflow an `int` before the cap applies. A
    // day, 86400, gives 86400000; 2147483 still fits as 2147483000, and anything longer becomes
    // 2147483647. The 0 of a time of day stays 0.
    return static_cast<int>(
        std::min<std::int64_t>(seconds * std::int64_t{1000}, std::numeric_limits<int>::max()));
}

}  // namespace

void BVLocalNotificationManager_Android::setup() {
    // The base version subscribes to the return to the foreground; without this call nothing would
    // close the notifications then.
    BVLocalNotificationManager::setup();
    callStatic(kJavaClass, "setup");
}

void BVLocalNotificationManager_Android::setupScheduleNotification(const std::string& id,
                                                                   const std::string& title,
                                                                   const std::string& message, int hour,
                                                                   int minute, int repeatSeconds, bool flag) {
    // The type is read at this moment, so a later `setType` does not alter what has already been
    // sent. The argument order and types have to match the Java method.
    const bool scheduled = callStatic<bool>(kJavaClass, "scheduleNotification", getType(), id, title, message,
                                            hour, minute, toCappedMilliseconds(repeatSeconds), flag);
    if (scheduled) return;
    BVDebug::log(BV_TAG,
                 "Falha ao agendar a notificação. "
                 "Verifique os parâmetros, se estiverem corretos contate o desenvolvedor.",
                 true);
}

void BVLocalNotificationManager_Android::unscheduleNotification(const std::string& id) {
    // `id` must be the one given when scheduling. The method returns nothing, so the log is the
    // only sign of a failure.
    if (callStatic<bool>(kJavaClass, "unscheduleNotification", id)) return;
    BVDebug::log(BV_TAG,
                 "Falha ao remover o agendamento da notificação. "
                 "Verifique os parâmetros, se estiverem corretos contate o desenvolvedor.",
                 true);
}

void BVLocalNotificationManager_Android::closeAllNotifications() {
    callStatic(kJavaClass, "closeAllNotifications");
}
