/*
 * Holds the platform-independent part of analytics: the shared instance, the screen event and the
 * logging of events.
 */
#include "brenlib/Analytics/BVAnalytics.h"

#include "brenlib/Analytics/BVAnalytics_Android.h"
#include "brenlib/Misc/BVDebug.h"

BVAnalytics* BVAnalytics::shared() {
    static BVAnalytics* const instance = new BVAnalytics_Android;
    return instance;
}

void BVAnalytics::initialize() {
    setup();
}

void BVAnalytics::setCurrentScreen(const std::string& name) {
    // Goes through the virtual sendEvent, so the platform's override delivers it.
    sendEvent(BVAnalyticsEvent("screen_view").set("screen_name", name));
}

// Only logs; the Android override calls this first and then delivers the event.
void BVAnalytics::sendEvent(const BVAnalyticsEvent& event) {
    BVDebug::log("Analytics", "Send event " + event.getName());
}
