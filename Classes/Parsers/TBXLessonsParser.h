#pragma once

#include <rapidjson/fwd.h>

namespace tbx {

class DrumClass;

/// Reads and writes the lessons of a pack.
class LessonsParser {
public:
    /// Replaces the pack's lessons with an array of lessons, given bare or under "classes".
    /// Anything else leaves them as they were, and gives false.
    bool parse(DrumClass* pack, const rapidjson::Value& json) const;
    rapidjson::Value getClassesArray(const DrumClass* pack, rapidjson::Document& document) const;
};

}  // namespace tbx
