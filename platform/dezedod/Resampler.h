#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dezedod/AudioSource.h"

namespace dezedod::Dzi {

/// Reads a source at any pace, by linear interpolation, into a stereo mix. It reads no further than the
/// frames that it needs, so a change in the source is heard with the very next frame.
class Resampler {
public:
    /// Source frames for each frame of the mix: the highest file rate at twice its speed.
    static constexpr int kLongestStep = 32;

    /// Over one call of `addTo`.
    struct Gain {
        float from;
        float to;
    };

    /// How many floats of scratch `addTo` needs for that many frames.
    static std::size_t scratchSize(int frames);

    /// Forgets what was read: the next frame of the mix is the source's next frame.
    void reset() { *this = {}; }
    void addTo(float* mix, int frames, AudioSource& source, double step, Gain gain, float* scratch);

private:
    static constexpr int kFractionBits = 32;
    static constexpr std::uint64_t kOneFrame = std::uint64_t{1} << kFractionBits;
    static constexpr int kKeptFrames = 2;

    template <int kChannels>
    void interpolate(const float* in, float* mix, int frames, std::uint64_t step, Gain gain) const;

    /// The last frames read, which the next call may still fall between.
    std::array<float, kKeptFrames * kMaxChannels> _kept{};
    /// Fixed point, counted from the first kept frame.
    std::uint64_t _position = kKeptFrames * kOneFrame;
};

}  // namespace dezedod::Dzi
