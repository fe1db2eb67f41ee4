/*
 * Declares the Android reporter, whose overrides are private so that callers go through
 * `BVCrashAnalytics`; its `setup` has nothing to do.
 */
#pragma once

#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"

class BVCrashAnalytics_Android final : public BVCrashAnalytics {
private:
    void setup() override {}
    void verb(const std::string& text) override;
    void log(const std::string& text) override;
    void warn(const std::string& text) override;
    void error(const std::string& text) override;
    void recordException(const std::string& text) override;
};
