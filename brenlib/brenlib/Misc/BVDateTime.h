#pragma once

#include <ctime>
#include <memory>

/// One moment in local time. The shared one starts at its first use and moves only when told to.
class BVDateTime {
public:
    /// MONTH counts from 0, YEAR from 1900, WEEKDAY from Sunday = 0 and YEAR_DAY from 0.
    enum Flag : int { DAY, MONTH, YEAR, WEEKDAY, YEAR_DAY, HOUR, MINUTE, SECOND };

    /// Stands for the present wherever a time point (seconds since the epoch) is asked for.
    static constexpr std::time_t kNow = -1;

    static std::shared_ptr<BVDateTime> shared();
    static std::time_t getCurrentTimePoint();
    static std::tm getLocalTime(std::time_t timePoint = kNow);

    void update();
    void setTimePoint(std::time_t timePoint);
    /// -1 for an unknown flag.
    int get(Flag flag) const;

private:
    std::tm _moment = getLocalTime();
};
