#pragma once

#include <chrono>
#include <cstdint>

/// A stopwatch. It reads a clock that setting the device's time does not move, so a reading is never
/// negative and never holds a jump of the calendar; it is no date. It keeps its reading after `finish` until
/// it is started again. One thread at a time.
class BVTimer {
public:
    using Clock = std::chrono::steady_clock;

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
