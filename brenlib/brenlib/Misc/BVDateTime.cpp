/*
 * Holds one moment split into local calendar fields. Both setters replace all fields together
 * through `getLocalTime`, so successive reads agree with each other until the next change.
 */
#include "brenlib/Misc/BVDateTime.h"

std::shared_ptr<BVDateTime> BVDateTime::shared() {
    static const auto instance = std::make_shared<BVDateTime>();
    return instance;
}

std::time_t BVDateTime::getCurrentTimePoint() {
    return std::time(nullptr);
}

std::tm BVDateTime::getLocalTime(std::time_t timePoint) {
    // As -1 means now, the second just before the epoch cannot be asked for.
    if (timePoint == kNow) timePoint = getCurrentTimePoint();
    std::tm moment{};
    // Fills our own struct, where plain localtime would use one shared by all threads.
    localtime_r(&timePoint, &moment);
    return moment;
}

void BVDateTime::update() {
    setTimePoint(kNow);
}

void BVDateTime::setTimePoint(std::time_t timePoint) {
    _moment = getLocalTime(timePoint);
}

int BVDateTime::get(Flag flag) const {
    switch (flag) {
        case DAY: return _moment.tm_mday;
        case MONTH: return _moment.tm_mon;
        case YEAR: return _moment.tm_year;
        case WEEKDAY: return _moment.tm_wday;
        case YEAR_DAY: return _moment.tm_yday;
        case HOUR: return _moment.tm_hour;
        case MINUTE: return _moment.tm_min;
        case SECOND: return _moment.tm_sec;
    }
    return -1;
}
