#pragma once

#include <string>

class BVDateTimeFormatter {
public:
    /// A duration in seconds, despite the name, as "02:05". Minutes go past 59; a negative
    /// duration reads "00:00".
    static std::string fromMillis(float seconds);
    /// Today in local time, as "2024-03-09".
    static std::string currentDate();
    /// Now in local time, as "20240309174502".
    static std::string timestamp();
};
