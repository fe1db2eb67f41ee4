#pragma once

#include <array>

namespace tbx {

/// The drums of every skin. A kit's pads belong to them by position, and lesson steps name them by number.
namespace DrumId {
enum : int {
    Crash1 = 1,
    Splash,
    Crash2,
    Ride,
    Bell,
    Floor,
    Tom1,
    Tom2,
    Tom3,
    HiHatOpen,
    HiHatClosed,
    Rimshot,
    Snare,
    Kick1,
    Kick2
};
}

/// Their names as children of a skin, in the order of the ids.
inline constexpr std::array kDrumNames = {"crash1",  "splash",  "crash2", "ride",  "bell",
                                          "floor",   "tom1",    "tom2",   "tom3",  "hhopen",
                                          "hhclose", "rimshot", "snare",  "kick1", "kick2"};

}  // namespace tbx
