#pragma once

#include <string>

#include "brenlib/Analytics/BVAnalyticsEvent.h"

/// Hands events to the platform, on the calling thread. Batching, consent and delivery are the
/// platform's business.
class BVAnalytics {
public:
    static BVAnalytics* shared();

    void initialize();
    /// Sends the event "screen_view".
    void setCurrentScreen(const std::string& name);

    virtual void sendEvent(const BVAnalyticsEvent& event);
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;

protected:
    ~BVAnalytics() = default;
    virtual void setup() = 0;
};
