#pragma once

#include <cstdint>

/// A stopwatch on the wall clock. It keeps its reading after `finish` until it is started again.
class BVTimer {
public:
    /// Does nothing while running.
    void start();
    void restart();
    /// Stops and returns the elapsed seconds; 0 when it was not running.
    double finish();

    bool isRunning() const { return _running; }
    double getElapsedTime() const;
    double getElapsedTimeMilliSec() const;

private:
    std::int64_t _startMicroseconds = 0;
    std::int64_t _stopMicroseconds = 0;
    bool _running = false;
};
