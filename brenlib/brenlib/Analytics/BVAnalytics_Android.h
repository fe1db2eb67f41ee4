/*
 * Declares the Android analytics backend, whose private overrides are called through the
 * BVAnalytics interface.
 */
#pragma once

#include "brenlib/Analytics/BVAnalytics.h"

class BVAnalytics_Android final : public BVAnalytics {
private:
    void setup() override;
    void sendEvent(const BVAnalyticsEvent& event) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
};
