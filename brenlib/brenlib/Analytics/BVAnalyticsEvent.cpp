/*
 * Collects typed parameters under their names and hands the finished event to the shared analytics
 * object. The set overloads differ only in the type they wrap; put stores the result and returns
 * the event for chaining.
 */
#include "brenlib/Analytics/BVAnalyticsEvent.h"

#include "brenlib/Analytics/BVAnalytics.h"

BVAnalyticsEvent& BVAnalyticsEvent::set(const std::string& name, bool value) {
    return put(name, BVParameter(value));
}

BVAnalyticsEvent& BVAnalyticsEvent::set(const std::string& name, int value) {
    return put(name, BVParameter(value));
}

BVAnalyticsEvent& BVAnalyticsEvent::set(const std::string& name, double value) {
    return put(name, BVParameter(value));
}

BVAnalyticsEvent& BVAnalyticsEvent::set(const std::string& name, const char* value) {
    return put(name, BVParameter(value));
}

BVAnalyticsEvent& BVAnalyticsEvent::set(const std::string& name, const std::string& value) {
    return put(name, BVParameter(value));
}

BVAnalyticsEvent& BVAnalyticsEvent::put(const std::string& name, const BVParameter& parameter) {
    // A new name creates an unset parameter, which is then assigned. A repeated name trips
    // BVParameter's set-once check, and the later value replaces the earlier one.
    _parameters[name] = parameter;
    return *this;
}

void BVAnalyticsEvent::send() const {
    BVAnalytics::shared()->sendEvent(*this);
}
