/*
 * Mixes a source into stereo at any ratio of rates, carrying two source frames and a fixed-point
 * position from one call to the next. Each call lays the kept frames and the newly read ones side
 * by side in the scratch buffer, interpolates between neighbours under a gain ramp, then keeps the
 * last two. `frames` must be above zero.
 */
#include "dezedod/Resampler.h"

#include <algorithm>

namespace dezedod::Dzi {

std::size_t Resampler::scratchSize(int frames) {
    // A call can begin up to a step beyond the kept frames, and ends with one frame of padding.
    return static_cast<std::size_t>(kKeptFrames + (frames + 1) * kLongestStep + 1) * kMaxChannels;
}

void Resampler::addTo(float* mix, int frames, AudioSource& source, double step, Gain gain, float* scratch) {
    const int channels = source.getSampleInfo().channels;
    const auto fixedStep = static_cast<std::uint64_t>(std::min<double>(step, kLongestStep) * kOneFrame);
    const std::uint64_t last = _position + (frames - 1) * fixedStep;
    // The last position rounded up, plus one to make a count. From 2.0 at step 0.5, four frames
    // end at 3.5: 5 are needed, 3 are read, and the next call starts at 3.5 + 0.5 - 3 = 1.0.
    const int needed = static_cast<int>((last + kOneFrame - 1) >> kFractionBits) + 1;
    const int wanted = std::max(needed - kKeptFrames, 0);

    float* const fresh = std::copy_n(_kept.data(), kKeptFrames * channels, scratch);
    const int given = source.read(fresh, wanted);
    // One frame more: a position right on the last frame still reads its neighbour, with no weight.
    std::fill(fresh + given * channels, fresh + (wanted + 1) * channels, 0.0f);

    if (channels == 1) {
        interpolate<1>(scratch, mix, frames, fixedStep, gain);
    } else {
        interpolate<kMaxChannels>(scratch, mix, frames, fixedStep, gain);
    }
    std::copy_n(scratch + wanted * channels, kKeptFrames * channels, _kept.data());
    _position = last + fixedStep - wanted * kOneFrame;
}

template <int kChannels>
void Resampler::interpolate(const float* in, float* mix, int frames, std::uint64_t step, Gain gain) const {
    // 0 for mono, which sends the one channel to both sides.
    constexpr int kRight = kChannels - 1;
    const float slope = (gain.to - gain.from) / static_cast<float>(frames);
    float level = gain.from;
    std::uint64_t position = _position;
    for (float* out = mix; out < mix + frames * kMaxChannels; out += kMaxChannels) {
        const float* const frame = in + (position >> kFractionBits) * kChannels;
        // Stepped before use, so the block's last frame lands on `gain.to`.
        level += slope;
        // The cast keeps the fraction alone: at 2.25 and level 0.8, `after` is 0.2 and `before`
        // 0.6.
        const float after = static_cast<float>(static_cast<std::uint32_t>(position)) * (level / kOneFrame);
        const float before = level - after;
        const float left = frame[0] * before + frame[kChannels] * after;
        const float right = frame[kRight] * before + frame[kChannels + kRight] * after;
        out[0] += left;
        out[1] += right;
        position += step;
    }
}

}  // namespace dezedod::Dzi
