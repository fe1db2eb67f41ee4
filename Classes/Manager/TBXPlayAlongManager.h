#pragma once

#include "brenlib/Audio/BVDeviceSound.h"

class BVKit;

namespace tbx {

/// Finds the piece of music that a kit's package may bring, named after the kit.
class PlayAlongManager {
public:
    /// Autoreleased; null when the kit has none.
    static BVDeviceSound* getPlayAlongTrack(const BVKit* kit);
    /// Those of all downloaded kits, newest kit first.
    static engine::Vector<BVDeviceSound> getPlayAlongTracks();
};

}  // namespace tbx
