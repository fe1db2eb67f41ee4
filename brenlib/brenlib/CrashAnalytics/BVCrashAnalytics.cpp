/*
 * Joins a tag and a message into one text and hands it to the platform's reporter. Each
 * two-argument method calls the one-argument virtual of the same name, so a platform class
 * implements just the latter.
 */
#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"

#include "brenlib/CrashAnalytics/BVCrashAnalytics_Android.h"

namespace {

// "Audio" and "started" give "Audio | started".
std::string tagged(const std::string& tag, const std::string& message) {
    return tag + " | " + message;
}

}  // namespace

BVCrashAnalytics* BVCrashAnalytics::shared() {
    // The static's initialiser runs once, even when several threads make the first call, and
    // `setup` has finished before a caller gets the pointer. The service is never deleted.
    static BVCrashAnalytics* const instance = [] {
        BVCrashAnalytics* service = new BVCrashAnalytics_Android;
        service->setup();
        return service;
    }();
    return instance;
}

void BVCrashAnalytics::verb(const std::string& tag, const std::string& message) {
    verb(tagged(tag, message));
}

void BVCrashAnalytics::log(const std::string& tag, const std::string& message) {
    log(tagged(tag, message));
}

void BVCrashAnalytics::warn(const std::string& tag, const std::string& message) {
    warn(tagged(tag, message));
}

void BVCrashAnalytics::error(const std::string& tag, const std::string& message) {
    error(tagged(tag, message));
}

void BVCrashAnalytics::recordException(const std::string& tag, const std::exception& exception) {
    recordException(tagged(tag, exception.what()));
}
