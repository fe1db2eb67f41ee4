#pragma once

namespace support {

/// Moves this process's view of the system's clocks, as a user who sets the device's time moves the calendar,
/// without touching the machine's. Every reading through `clock_gettime`, which the standard library's clocks
/// and the VM use, is moved; what asks the kernel by itself is not. Back to true when it goes. One at a time.
class SystemClock {
public:
    SystemClock();
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;
    ~SystemClock();

    /// The calendar alone, by that many seconds; back when negative.
    void setCalendarBy(double seconds);
    /// Every clock, as if that long passed at once.
    void passTime(double seconds);
    /// Seconds on a steady clock that this does not move, to tell how long really passed.
    static double realSeconds();
};

}  // namespace support
