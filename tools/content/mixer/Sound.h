#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mixer {

constexpr double kSampleRate = 48000.0;

struct Frame {
    float left = 0;
    float right = 0;
};

/// Stereo audio at `kSampleRate`. In files and pipes it is raw interleaved 32-bit floats.
using Sound = std::vector<Frame>;

size_t framesIn(double seconds);
float gainOf(double decibels);

/// Throws `std::runtime_error` when the file is missing or empty.
Sound readSound(const std::string& path);

/// Adds `source` at frame `start`, growing `mix` as needed. `pan` runs from -1 (left) to 1 (right).
void addTo(Sound& mix, const Sound& source, size_t start, float gain, float pan = 0);

void lowPass(Sound& sound, double hertz);
void highPass(Sound& sound, double hertz);

/// Scales the sound so that its first `frames` frames are `decibels` loud to the ear (K-weighted).
void setLoudness(Sound& sound, double decibels, size_t frames);

/// Rounds off the peaks so that none passes `ceiling`; quieter samples stay as they are.
void limitPeaks(Sound& sound, float ceiling);

/// Drops the silence before the attack, so that a hit sounds on its first frame.
void trimStart(Sound& sound);

/// Drops the tail that nobody would hear.
void trimEnd(Sound& sound);

/// Ends a longer sound after `length` frames, fading over the last `fade` of them.
void cutOff(Sound& sound, size_t length, size_t fade);

/// Makes a seamless loop of `length` frames: what rings past the end sounds over the start.
void wrapAround(Sound& sound, size_t length);

/// The reverberation alone, in a room where it takes `seconds` to fall by 60 dB.
Sound reverberate(const Sound& dry, double seconds);

}  // namespace mixer
