#pragma once

#include <chrono>
#include <string>

namespace engine {

/// Runs the director in real time. Between frames it waits on the input queue, so that a touch is
/// handled when it arrives and not when the next frame is due.
class MainLoop {
public:
    /// Until the director ends, or `LaunchOptions::quitAfter` has passed.
    void run();
    /// Handles input until the next frame is due, and makes that frame.
    void runFrame();

private:
    using Clock = std::chrono::steady_clock;

    void waitForFrame();
    void photographSettledScene(bool changed);
    void saveScreenshot(const std::string& name);

    Clock::time_point _lastFrame = Clock::now();
    Clock::time_point _nextFrame = _lastFrame;

    int _sceneSeen = 0;
    int _scenePhotographed = 0;
    int _screenshots = 0;
    Clock::time_point _sceneEntered;
    Clock::time_point _pictureChanged;
};

}  // namespace engine
