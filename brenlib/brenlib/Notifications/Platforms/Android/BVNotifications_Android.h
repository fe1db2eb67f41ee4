#pragma once

#include "brenlib/Notifications/BVNotificationManager.h"

/// The Java side asks for the permission and registers for pushes by itself.
class BVNotifications_Android final : public BVNotificationManager {
public:
    bool isRegisteredForNotifications() override { return false; }
};
