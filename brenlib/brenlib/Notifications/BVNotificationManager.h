#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <mutex>
#include <vector>

/// Offers each push notification to the listeners until one takes it. What nobody takes stays
/// queued for a later listener. Engine thread only, except `enqueueNotification`.
class BVNotificationManager {
public:
    struct Notification {
        /// Holds a parse error, and is no object, when the platform sent something else than JSON.
        rapidjson::Document payload;
        /// Whether the user opened the app through the notification.
        bool flag = false;
    };

    /// Returns whether it takes the notification. It runs under the queue's lock, so it must not
    /// enqueue, dispatch, or add or remove listeners.
    using Listener = std::function<bool(Notification&)>;

    static BVNotificationManager* shared();

    void initialize();

    /// Asks once per installation.
    virtual void askForPermissionIfNeeded();
    virtual void askForPermission();
    virtual bool isRegisteredForNotifications() = 0;
    bool alreadyAskedForPermission() const;
    void setAlreadyAskedForPermission(bool asked);

    /// Returns the listener's id. Call `dispatchNotification` to offer it what is already queued.
    unsigned addNotificationListener(const Listener& listener);
    void removeNotificationListener(unsigned id);

    /// Any thread. A dispatch follows on the engine thread.
    void enqueueNotification(Notification&& notification);
    void dispatchNotification();

protected:
    ~BVNotificationManager() = default;
    virtual void setup() {}

private:
    struct Entry {
        Listener listener;
        unsigned id;
    };

    bool offer(Notification& notification) const;

    std::vector<Notification> _queue;
    std::vector<Entry> _listeners;
    unsigned _nextListenerId = 0;
    std::mutex _mutex;
};
