/*
 * Both public ways to schedule are reduced here to one call of `setupScheduleNotification`, which
 * the platform class overrides. An interval travels with -1 for the time, and a time of day with a
 * repeat of 0, so the receiver can tell them apart. `initialize` must run once for the
 * notifications on show to be closed at each return to the foreground.
 */
#include "brenlib/Notifications/BVLocalNotificationManager.h"

#include "brenlib/Misc/BVDateTime.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Notifications/Platforms/Android/BVLocalNotificationManager_Android.h"

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kNoTimeOfDay = -1;
constexpr int kNoRepeat = 0;

}  // namespace

std::shared_ptr<BVLocalNotificationManager> BVLocalNotificationManager::shared() {
    static const auto instance = std::make_shared<BVLocalNotificationManager_Android>();
    return instance;
}

void BVLocalNotificationManager::initialize() {
    setup();
}

void BVLocalNotificationManager::setup() {
    // The handler captures `this` and calls a virtual method, so the platform's version does the
    // closing. `_events` holds the subscription as a member.
    _events.listen<BVEvents::ApplicationWillEnterForeground>(
        [this](const auto&) { closeAllNotifications(); });
}

void BVLocalNotificationManager::scheduleNotification(const std::string& id, const std::string& title,
                                                      const std::string& message, int repeatSeconds,
                                                      bool flag) {
    setupScheduleNotification(id, title, message, kNoTimeOfDay, kNoTimeOfDay, checkTimeRepeat(repeatSeconds),
                              flag);
}

void BVLocalNotificationManager::scheduleNotification(const std::string& id, const std::string& title,
                                                      const std::string& message, int hour, int minute,
                                                      bool flag) {
    const auto [checkedHour, checkedMinute] = checkTime(hour, minute);
    setupScheduleNotification(id, title, message, checkedHour, checkedMinute, kNoRepeat, flag);
}

int BVLocalNotificationManager::checkTimeRepeat(int seconds) const {
    // 0 and negative values become 86400, one day, while 1 stays 1.
    return seconds < 1 ? kSecondsPerDay : seconds;
}

std::pair<int, int> BVLocalNotificationManager::checkTime(int hour, int minute) const {
    // The hour alone decides: (-1, 30) at 14:05 gives (14, 5), dropping the 30, while (8, 75)
    // passes through unchecked.
    if (hour >= 0) return {hour, minute};
    const auto clock = BVDateTime::shared();
    // The clock is refreshed before both reads, so that they give the present time.
    clock->update();
    return {clock->get(BVDateTime::HOUR), clock->get(BVDateTime::MINUTE)};
}
