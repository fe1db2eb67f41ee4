#include "support/SystemClock.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

std::atomic<std::int64_t> calendarShift{0};
std::atomic<std::int64_t> passedShift{0};

std::int64_t toNanoseconds(double seconds) {
    return static_cast<std::int64_t>(seconds * kNanosecondsPerSecond);
}

/// The clocks that follow the calendar, and those that only count time passing.
std::int64_t shiftOf(clockid_t clock) {
    switch (clock) {
        case CLOCK_REALTIME:
        case CLOCK_REALTIME_COARSE:
        case CLOCK_TAI: return calendarShift + passedShift;
        case CLOCK_MONOTONIC:
        case CLOCK_MONOTONIC_COARSE:
        case CLOCK_MONOTONIC_RAW:
        case CLOCK_BOOTTIME: return passedShift;
        default: return 0;
    }
}

}  // namespace

// Stands in front of the C library's for the whole process, the standard library's clocks included: the
// program exports it, and the libraries that it loads find it first.
extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t clock,
                                                                    timespec* time) noexcept {
    using Read = int (*)(clockid_t, timespec*);
    static const auto real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int result = real(clock, time);
    const std::int64_t shift = shiftOf(clock);
    if (result != 0 || shift == 0) return result;
    const std::int64_t moved = time->tv_sec * kNanosecondsPerSecond + time->tv_nsec + shift;
    time->tv_sec = moved / kNanosecondsPerSecond;
    time->tv_nsec = moved % kNanosecondsPerSecond;
    if (time->tv_nsec < 0) time->tv_nsec += kNanosecondsPerSecond, --time->tv_sec;
    return result;
}

namespace support {

SystemClock::SystemClock() = default;

SystemClock::~SystemClock() {
    calendarShift = 0;
    passedShift = 0;
}

void SystemClock::setCalendarBy(double seconds) {
    calendarShift += toNanoseconds(seconds);
}

void SystemClock::passTime(double seconds) {
    passedShift += toNanoseconds(seconds);
}

double SystemClock::realSeconds() {
    timespec time{};
    syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / kNanosecondsPerSecond;
}

}  // namespace support
