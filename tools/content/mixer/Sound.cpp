/*
 * Filters, levels, trims, mixes and reverberates stereo frames in memory. The editing functions
 * change the given sound in place, while reverberate returns a new one that holds only the echoes.
 * The filters run each channel separately from a silent state, whereas the limiter, the loudness
 * and the fades scale both channels of a frame by one gain, which keeps the stereo balance.
 * Loudness is measured on a filtered copy, so the weighting does not reach the sound itself.
 */
#include "Sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace mixer {
namespace {

constexpr float kAttackShareOfPeak = 0.05f;
constexpr double kInaudibleDecibels = -62;
constexpr float kLimiterKnee = 0.7f;

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The K-weighting of ITU-R BS.1770 at 48 kHz.
constexpr Biquad kHeadShelf{1.53512486, -2.69169619, 1.19839281, -1.69065929, 0.73248077};
constexpr Biquad kLowCut{1, -2, 1, -1.99004745, 0.99007225};
constexpr double kLoudnessOffset = -0.691;

// Keeps decaying filters out of the denormal range, where arithmetic is many times slower.
constexpr float kDenormalGuard = 1e-18f;

void filter(Sound& sound, const Biquad& biquad) {
    for (const auto channel : {&Frame::left, &Frame::right}) {
        // Two delayed sums carry the filter from frame to frame. Low cutoffs put the poles close
        // to the unit circle, where rounding in float would build up.
        double first = 0, second = 0;
        for (Frame& frame : sound) {
            const double in = frame.*channel + kDenormalGuard;
            const double out = biquad.b0 * in + first;
            first = biquad.b1 * in - biquad.a1 * out + second;
            second = biquad.b2 * in - biquad.a2 * out;
            frame.*channel = static_cast<float>(out);
        }
    }
}

Biquad butterworth(double hertz, bool passesHighs) {
    // The bilinear transform of a second-order Butterworth filter, with the cutoff prewarped by
    // the tangent. Cutoffs must stay below half the sample rate, 24000 Hz, where the tangent has
    // its pole. A high pass at 0 Hz gets k = 0, so its zeros cancel its poles and the sound passes
    // practically unchanged.
    const double k = std::tan(std::numbers::pi * hertz / kSampleRate);
    const double scale = 1 / (1 + std::numbers::sqrt2 * k + k * k);
    const double b0 = passesHighs ? scale : k * k * scale;
    return {b0, passesHighs ? -2 * b0 : 2 * b0, b0, 2 * (k * k - 1) * scale,
            (1 - std::numbers::sqrt2 * k + k * k) * scale};
}

float peakOf(const Frame& frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

void scale(Frame& frame, float gain) {
    frame.left *= gain;
    frame.right *= gain;
}

/// One line of the reverberator: a delay whose echoes grow quieter and duller.
class Echo {
public:
    // Each pass through the line costs its share of the 60 dB: 4800 frames last 0.1 seconds, so
    // with a decay of 1 second the gain is -6 dB, about 0.5. Lines of different lengths thus fade
    // at the same rate.
    Echo(size_t frames, double decaySeconds)
        : _line(frames), _gain(gainOf(-60.0 * frames / kSampleRate / decaySeconds)) {}

    // Must come before write in each frame: it takes the sample stored one full line length ago,
    // which write then replaces.
    float read() {
        _dulled += kBrightness * (_line[_at] - _dulled);
        return _dulled * _gain;
    }

    void write(float sample) {
        _line[_at] = sample + kDenormalGuard;
        if (++_at == _line.size()) _at = 0;
    }

private:
    static constexpr float kBrightness = 0.62f;

    std::vector<float> _line;
    float _gain;
    float _dulled = 0;
    size_t _at = 0;
};

/// An all-pass filter: smears a click, so that a drum's reverberation does not flutter.
void diffuse(std::vector<float>& samples, size_t delay) {
    constexpr float kFeedback = 0.65f;
    std::vector<float> line(delay);
    size_t at = 0;
    for (float& sample : samples) {
        const float stored = sample + kFeedback * line[at] + kDenormalGuard;
        sample = line[at] - kFeedback * stored;
        line[at] = stored;
        if (++at == delay) at = 0;
    }
}

}  // namespace

size_t framesIn(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

float gainOf(double decibels) {
    return static_cast<float>(std::pow(10.0, decibels / 20));
}

Sound readSound(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) throw std::runtime_error("no sound in " + path);
    Sound sound(static_cast<size_t>(file.tellg()) / sizeof(Frame));
    file.seekg(0).read(reinterpret_cast<char*>(sound.data()), sound.size() * sizeof(Frame));
    return sound;
}

void addTo(Sound& mix, const Sound& source, size_t start, float gain, float pan) {
    mix.resize(std::max(mix.size(), start + source.size()));
    // Constant power: the squares of the two gains add up to the same sum for every pan. The
    // centre gives both sides the full gain, while a pan of 1 silences the left and raises the
    // right by about 3 dB.
    const float left = gain * std::sqrt(1 - pan), right = gain * std::sqrt(1 + pan);
    for (size_t i = 0; i < source.size(); ++i) {
        mix[start + i].left += source[i].left * left;
        mix[start + i].right += source[i].right * right;
    }
}

void lowPass(Sound& sound, double hertz) {
    filter(sound, butterworth(hertz, false));
}

void highPass(Sound& sound, double hertz) {
    filter(sound, butterworth(hertz, true));
}

void setLoudness(Sound& sound, double decibels, size_t frames) {
    Sound heard(sound.begin(), sound.begin() + std::min(frames, sound.size()));
    filter(heard, kHeadShelf);
    filter(heard, kLowCut);
    double energy = 0;
    for (const Frame& frame : heard) energy += frame.left * frame.left + frame.right * frame.right;
    const double loudness = kLoudnessOffset + 10 * std::log10(energy / frames);
    // Written as a negation so that NaN is refused as well, such as 0 / 0 for no frames. The limit
    // is -124 dB.
    if (!(loudness > 2 * kInaudibleDecibels)) throw std::runtime_error("the sound is silent");
    const float gain = gainOf(decibels - loudness);
    for (Frame& frame : sound) scale(frame, gain);
}

void limitPeaks(Sound& sound, float ceiling) {
    const float knee = kLimiterKnee * ceiling, room = ceiling - knee;
    for (Frame& frame : sound) {
        const float peak = peakOf(frame);
        // With a ceiling of 1 the knee is 0.7, and a peak of 1 comes out at 0.7 + 0.3 * tanh(1),
        // about 0.93. Tanh starts with a slope of 1, so the curve has no corner at the knee.
        if (peak > knee) scale(frame, (knee + room * std::tanh((peak - knee) / room)) / peak);
    }
}

void trimStart(Sound& sound) {
    const float threshold = kAttackShareOfPeak * peakOf(std::ranges::max(sound, {}, peakOf));
    const auto attack = std::ranges::find_if(sound, [=](const Frame& f) { return peakOf(f) >= threshold; });
    sound.erase(sound.begin(), attack);
}

void trimEnd(Sound& sound) {
    const float threshold = gainOf(kInaudibleDecibels);
    size_t length = sound.size();
    while (length > 0 && peakOf(sound[length - 1]) < threshold) --length;
    cutOff(sound, length, length / 8);
}

void cutOff(Sound& sound, size_t length, size_t fade) {
    if (length > sound.size()) return;
    sound.resize(length);
    // Walks back from the end, where the gain is 0. With a fade of 4 the last four frames get
    // 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < std::min(fade, length); ++i) {
        scale(sound[length - 1 - i], static_cast<float>(i) / fade);
    }
}

void wrapAround(Sound& sound, size_t length) {
    // With a length of 100, frame 250 lands on frame 50, so a tail longer than the loop wraps
    // several times. A shorter sound is padded with silence by the resize.
    for (size_t i = length; i < sound.size(); ++i) {
        sound[i % length].left += sound[i].left;
        sound[i % length].right += sound[i].right;
    }
    sound.resize(length);
}

Sound reverberate(const Sound& dry, double seconds) {
    // Prime lengths, so that no two echoes keep falling together.
    constexpr std::array<size_t, 4> kDiffusers{113, 167, 277, 421};
    constexpr std::array<size_t, 8> kEchoes{863, 1087, 1321, 1583, 1867, 2137, 2459, 2789};
    constexpr double kLowestHertz = 160;

    std::vector<float> input(dry.size() + framesIn(seconds));
    std::ranges::transform(dry, input.begin(), [](const Frame& f) { return (f.left + f.right) / 2; });
    for (const size_t delay : kDiffusers) diffuse(input, delay);

    std::vector<Echo> echoes;
    for (const size_t frames : kEchoes) echoes.emplace_back(frames, seconds);

    Sound wet(input.size());
    for (size_t i = 0; i < wet.size(); ++i) {
        std::array<float, kEchoes.size()> out;
        float sum = 0;
        // All lines are read before one is written, because each write needs the sum of the eight
        // outputs.
        for (size_t n = 0; n < out.size(); ++n) sum += out[n] = echoes[n].read();
        // A Householder reflection feeds every line into every other without adding energy.
        const float shared = sum * 2 / out.size();
        for (size_t n = 0; n < out.size(); ++n) echoes[n].write(input[i] + out[n] - shared);
        // Even lines go left and odd lines right, so the two sides carry different echoes.
        wet[i] = {(out[0] - out[2] + out[4] - out[6]) / 2, (out[1] - out[3] + out[5] - out[7]) / 2};
    }
    highPass(wet, kLowestHertz);
    return wet;
}

}  // namespace mixer
