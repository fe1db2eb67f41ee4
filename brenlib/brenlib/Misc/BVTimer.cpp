/*
 * Keeps two readings of a steady clock in whole microseconds and turns their difference into
 * seconds only when asked, with the current time as the end while running.
 */
#include "brenlib/Misc/BVTimer.h"

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kMillisecondsPerSecond = 1e3;

std::int64_t nowInMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(BVTimer::Clock::now().time_since_epoch()).count();
}

}  // namespace

void BVTimer::start() {
    if (!_running) restart();
}

void BVTimer::restart() {
    _running = true;
    _startMicroseconds = _stopMicroseconds = nowInMicroseconds();
}

double BVTimer::finish() {
    // A second call leaves the stop time alone, so getElapsedTime still gives the finished run
    // although this returns 0.
    if (!_running) return 0;
    _running = false;
    _stopMicroseconds = nowInMicroseconds();
    return getElapsedTime();
}

double BVTimer::getElapsedTime() const {
    const std::int64_t end = _running ? nowInMicroseconds() : _stopMicroseconds;
    return static_cast<double>(end - _startMicroseconds) / kMicrosecondsPerSecond;
}

double BVTimer::getElapsedTimeMilliSec() const {
    return getElapsedTime() * kMillisecondsPerSecond;
}
