#pragma once

#include <map>
#include <string>

namespace brenlib {

enum class TestMode { None = 0, Record = 1, Run = 2 };
enum class TestEventType { Touch = 0, TouchMove = 1, WaitTag = 2 };

/// The values of "action" in the configuration's "test_config".
inline const std::map<std::string, TestMode> testModeByName = {
    {"NONE", TestMode::None},
    {"REC", TestMode::Record},
    {"RUN", TestMode::Run},
};

/// The values of a step's "type" in a test document.
inline const std::map<std::string, TestEventType> testEventTypeByName = {
    {"TOUCH", TestEventType::Touch},
    {"TOUCH_MOVE", TestEventType::TouchMove},
    {"WAIT_TAG", TestEventType::WaitTag},
};

inline constexpr char kTestLogTag[] = "BVTestManager";

/// On the event bus: a step has begun, or its scene has come, so the one after it may be armed.
struct ScheduleNextEvent {};

/// The engine's custom event for the end of a replay.
inline constexpr char kFinishTestEvent[] = "BVFinishTestEvent";

}  // namespace brenlib
