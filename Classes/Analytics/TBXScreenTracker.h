#pragma once

#include <string>

#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVTimer.h"

namespace tbx {

/// Reports how long the user stays on each screen. Time in the background is not counted.
/// Engine thread only.
class ScreenTracker {
public:
    static ScreenTracker* shared();

    /// Reports the time spent on the current screen and starts timing `name`; the empty name times
    /// nothing. Naming the current screen again changes nothing.
    void startTrackingTime(const std::string& name);

    void pauseTracking();
    void resumeTracking();

private:
    ScreenTracker();

    BVTimer _timer;
    std::string _currentScreen;
    std::string _pausedScreen;
    TokenHolder _events;
};

}  // namespace tbx
