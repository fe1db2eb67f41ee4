#pragma once

#include <memory>
#include <string>

#include "brenlib/Misc/BVEventBus.h"

/// Notifications that the device shows at a time of day or at an interval. Those on show are closed
/// whenever the app returns to the foreground. Engine thread only.
class BVLocalNotificationManager {
public:
    static std::shared_ptr<BVLocalNotificationManager> shared();
    virtual ~BVLocalNotificationManager() = default;

    void initialize();
    /// The type is sent with every notification scheduled from now on.
    void setType(const std::string& type) { _type = type; }

    /// `id` names the notification for `unscheduleNotification`; `flag` goes to the platform as it is.
    virtual void scheduleNotification(const std::string& id, const std::string& title,
                                      const std::string& message, int repeatSeconds, bool flag);
    virtual void scheduleNotification(const std::string& id, const std::string& title,
                                      const std::string& message, int hour, int minute, bool flag);
    virtual void unscheduleNotification(const std::string& /*id*/) {}
    virtual void closeAllNotifications() {}

    /// A day in place of anything shorter than a second.
    int checkTimeRepeat(int seconds) const;
    /// The present hour and minute in place of a negative hour.
    std::pair<int, int> checkTime(int hour, int minute) const;

protected:
    virtual void setup();
    /// An interval has -1 for hour and minute; a time of day has a repeat of 0.
    virtual void setupScheduleNotification(const std::string& /*id*/, const std::string& /*title*/,
                                           const std::string& /*message*/, int /*hour*/, int /*minute*/,
                                           int /*repeatSeconds*/, bool /*flag*/) {}

    const std::string& getType() const { return _type; }

private:
    std::string _type = "DEFAULT";
    TokenHolder _events;
};
