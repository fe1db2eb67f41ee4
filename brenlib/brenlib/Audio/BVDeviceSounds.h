#pragma once

#include <functional>

#include "brenlib/Audio/BVDeviceSound.h"

/// The audio files on the device. Reading them takes the storage permission.
class BVDeviceSounds {
public:
    using Callback = std::function<void(const engine::Vector<BVDeviceSound>&)>;

    static bool isAvailable() { return true; }
    /// Lists them in the background, each named after its file; `callback` runs on the engine thread.
    /// Any thread.
    static void requestList(const Callback& callback);
};
