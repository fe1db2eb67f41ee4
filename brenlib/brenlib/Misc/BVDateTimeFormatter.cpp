/*
 * Writes durations by integer arithmetic and the current local time through strftime.
 */
#include "brenlib/Misc/BVDateTimeFormatter.h"

#include <algorithm>
#include <cmath>

#include "brenlib/Misc/BVDateTime.h"
#include "brenlib/Misc/BVDebug.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr float kLongestDuration = 1e9f;  // Still fits an int.

std::string formatNow(const char* pattern) {
    const std::tm now = BVDateTime::getLocalTime();
    char text[32];
    // The count from strftime leaves out the closing zero; it is 0, giving an empty text, when the
    // result does not fit.
    return {text, std::strftime(text, sizeof text, pattern, &now)};
}

}  // namespace

std::string BVDateTimeFormatter::fromMillis(float seconds) {
    // Converting NaN or a value too large for an int is undefined, so both are dealt with before
    // the cast. Fractions are cut off: 125.9 reads "02:05".
    const int whole = std::isnan(seconds) ? 0 : static_cast<int>(std::clamp(seconds, 0.0f, kLongestDuration));
    return brenlib::formatString("%02d:%02d", whole / kSecondsPerMinute, whole % kSecondsPerMinute);
}

std::string BVDateTimeFormatter::currentDate() {
    return formatNow("%Y-%m-%d");
}

std::string BVDateTimeFormatter::timestamp() {
    return formatNow("%Y%m%d%H%M%S");
}
