/*
 * Times one named screen at a time and reports it when the name changes or the app enters the
 * background. An empty current name means that nothing is being timed.
 */
#include "Analytics/TBXScreenTracker.h"

#include "Analytics/TBXAnalytics.h"
#include "brenlib/Misc/BVEvents.h"

namespace tbx {

constexpr double kMillisecondsPerSecond = 1000;

ScreenTracker* ScreenTracker::shared() {
    static auto* const instance = new ScreenTracker();
    return instance;
}

ScreenTracker::ScreenTracker() {
    _events.listen<BVEvents::ApplicationDidEnterBackground>([this](const auto&) { pauseTracking(); });
    _events.listen<BVEvents::ApplicationWillEnterForeground>([this](const auto&) { resumeTracking(); });
}

void ScreenTracker::startTrackingTime(const std::string& name) {
    if (name == _currentScreen) return;
    if (!_currentScreen.empty()) {
        // The timer counts seconds, so 2.5 is reported as 2500.
        Analytics::screenMetrics(_currentScreen, _timer.finish() * kMillisecondsPerSecond);
        Analytics::screenNew(name.empty() ? "PAUSED" : name);
    }
    _currentScreen = name;
    if (!name.empty()) _timer.start();
}

void ScreenTracker::pauseTracking() {
    // Saved first, because the next call empties _currentScreen and resumeTracking needs the name.
    _pausedScreen = _currentScreen;
    startTrackingTime("");
}

void ScreenTracker::resumeTracking() {
    startTrackingTime(_pausedScreen);
}

}  // namespace tbx
