/*
 * Declares the Android overrides of BVLocalNotificationManager. All of them are private, so other
 * code has to go through the base class to schedule, unschedule or close notifications.
 */
#pragma once

#include "brenlib/Notifications/BVLocalNotificationManager.h"

class BVLocalNotificationManager_Android final : public BVLocalNotificationManager {
private:
    void setup() override;
    void unscheduleNotification(const std::string& id) override;
    void closeAllNotifications() override;
    void setupScheduleNotification(const std::string& id, const std::string& title,
                                   const std::string& message, int hour, int minute, int repeatSeconds,
                                   bool flag) override;
};
