/*
 * Notifications wait in `_queue` until a listener accepts them, and `_mutex` guards that queue
 * between the enqueuing thread and the engine thread. Each enqueue schedules a dispatch, which
 * goes through the whole queue and not just the new entry. The class also keeps a flag in the user
 * data that tells whether permission was already requested.
 */
#include "brenlib/Notifications/BVNotificationManager.h"

#include <algorithm>

#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Notifications/Platforms/Android/BVNotifications_Android.h"
#include "engine/Scheduler.h"

namespace {

constexpr const char* kAskedPermissionKey = "notifications_asked_permission";

}  // namespace

BVNotificationManager* BVNotificationManager::shared() {
    static BVNotificationManager* const instance = new BVNotifications_Android;
    return instance;
}

void BVNotificationManager::initialize() {
    setup();
}

void BVNotificationManager::askForPermissionIfNeeded() {
    if (!alreadyAskedForPermission()) askForPermission();
}

void BVNotificationManager::askForPermission() {
    // Only records the request, which is what makes `askForPermissionIfNeeded` skip later ones.
    setAlreadyAskedForPermission(true);
}

bool BVNotificationManager::alreadyAskedForPermission() const {
    return BVUserData::shared()->getBool(kAskedPermissionKey, false);
}

void BVNotificationManager::setAlreadyAskedForPermission(bool asked) {
    BVUserData::shared()->setBool(kAskedPermissionKey, asked, true);
}

unsigned BVNotificationManager::addNotificationListener(const Listener& listener) {
    // The id is a running number, not an index, so removing one listener leaves the others' ids
    // valid.
    _listeners.push_back({listener, _nextListenerId});
    return _nextListenerId++;
}

void BVNotificationManager::removeNotificationListener(unsigned id) {
    std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
}

void BVNotificationManager::enqueueNotification(Notification&& notification) {
    const std::lock_guard lock(_mutex);
    _queue.push_back(std::move(notification));
    // With two notifications queued before the engine thread gets to run, the first dispatch
    // offers both and the second finds only what was refused.
    engine::Scheduler::shared().runOnEngineThread([this] { dispatchNotification(); });
}

void BVNotificationManager::dispatchNotification() {
    const std::lock_guard lock(_mutex);
    for (auto notification = _queue.begin(); notification != _queue.end();) {
        // `erase` returns the element after the removed one, so nothing is skipped. Refused
        // notifications keep their order.
        notification = offer(*notification) ? _queue.erase(notification) : notification + 1;
    }
}

bool BVNotificationManager::offer(Notification& notification) const {
    // Listeners are asked in the order they were added, and the first to return true ends the
    // search. With no listeners the result is false, and the notification stays queued.
    return std::ranges::any_of(_listeners, [&](const Entry& entry) { return entry.listener(notification); });
}
