#pragma once

#include <string>

#include "brenlib/Audio/BVDeviceSound.h"

namespace tbx {

/// A recording that the user has kept. Made with `engine::create<SoundFile>()`.
class SoundFile : public BVDeviceSound {
public:
    /// The day it was made, as "2026-12-24".
    virtual const std::string& getDate() const { return _date; }
    virtual void setDate(std::string date) { _date = std::move(date); }
    /// Its length, as "03:25".
    virtual const std::string& getDuration() const { return _duration; }
    virtual void setDuration(std::string duration) { _duration = std::move(duration); }

private:
    std::string _date;
    std::string _duration;
};

}  // namespace tbx
