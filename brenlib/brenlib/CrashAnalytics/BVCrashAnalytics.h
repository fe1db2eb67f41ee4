#pragma once

#include <exception>
#include <string>

/// Hands breadcrumbs and non-fatal exceptions straight to the platform's crash reports, each as
/// "tag | message". Any thread but the audio thread.
class BVCrashAnalytics {
public:
    static BVCrashAnalytics* shared();

    void verb(const std::string& tag, const std::string& message);
    void log(const std::string& tag, const std::string& message);
    void warn(const std::string& tag, const std::string& message);
    void error(const std::string& tag, const std::string& message);
    void recordException(const std::string& tag, const std::exception& exception);

    virtual void verb(const std::string& text) = 0;
    virtual void log(const std::string& text) = 0;
    virtual void warn(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void recordException(const std::string& text) = 0;

protected:
    ~BVCrashAnalytics() = default;
    virtual void setup() = 0;
};
