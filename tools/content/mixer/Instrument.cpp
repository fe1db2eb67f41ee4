/*
 * Renders a chord as a sum of decaying sine waves, one for each partial of a key that stays below
 * a frequency limit. Each channel is a separate take, tuned half the detuning down or up and
 * saturated as a whole, and the two then share filters, loudness, attack and release. The loudness
 * is set before the attack ramp and the release fade, so neither changes the gain.
 */
#include "Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mixer {
namespace {

constexpr double kHighestHertz = 9000;
constexpr double kSilentAmplitude = 1e-4;
constexpr double kLoudnessSeconds = 0.25;

// A palm on the strings: every partial dies sooner, the high ones most.
constexpr double kMuteDecay = 10;
constexpr double kMuteDecayPerRatio = 7;

double hertzOf(double key) {
    return 440 * std::exp2((key - 69) / 12);
}

void addPartial(std::vector<float>& take, size_t start, double hertz, double amplitude, double decay) {
    const double step = 2 * std::numbers::pi * hertz / kSampleRate;
    const double fall = std::exp(-decay / kSampleRate);
    // Solves amplitude * exp(-decay * t) = kSilentAmplitude for t: amplitude 1 and decay 4 give
    // ln(10000) / 4, about 2.3 seconds. A partial that starts below the threshold gets a negative
    // time, clamped to zero on the next line, and the floor of 0.01 keeps a decay of 0 from
    // dividing by zero.
    const double audibleSeconds = std::log(std::abs(amplitude) / kSilentAmplitude) / std::max(decay, 0.01);
    const size_t end = std::min(take.size(), start + framesIn(std::max(audibleSeconds, 0.0)));

    // A two-pole resonator rings as a decaying sine for two multiplications a sample.
    const double a = 2 * fall * std::cos(step), b = fall * fall;
    // The first two samples of a sine at phase zero, so a key enters without a jump.
    double current = 0, next = amplitude * fall * std::sin(step);
    for (size_t i = start; i < end; ++i) {
        take[i] += static_cast<float>(current);
        const double after = a * next - b * current;
        current = next;
        next = after;
    }
}

std::vector<float> playTake(const Instrument& instrument, const Chord& chord, double cents) {
    std::vector<float> take(framesIn(chord.seconds + instrument.release));
    size_t start = 0;
    for (const int key : chord.keys) {
        for (const Partial& partial : instrument.partials) {
            const double hertz = hertzOf(key + cents / 100) * partial.ratio;
            const double muting = chord.muted ? kMuteDecay + kMuteDecayPerRatio * partial.ratio : 0;
            if (hertz < kHighestHertz)
                addPartial(take, start, hertz, partial.amplitude, partial.decay + muting);
        }
        start += framesIn(instrument.strum);
    }
    if (instrument.drive > 0) {
        for (float& sample : take) sample = std::tanh(sample * static_cast<float>(instrument.drive));
    }
    return take;
}

}  // namespace

Sound Instrument::play(const Chord& chord) const {
    const std::vector<float> left = playTake(*this, chord, -detune / 2);
    const std::vector<float> right = detune > 0 ? playTake(*this, chord, detune / 2) : left;

    Sound sound(left.size());
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = {left[i], right[i]};
    highPass(sound, lowCut);
    // Twice, for the steep roll-off of a loudspeaker.
    lowPass(sound, cutoff);
    lowPass(sound, cutoff);
    // setLoudness divides by the frame count it is given, so a chord shorter than this window must
    // pass its own length.
    setLoudness(sound, 0, std::min(sound.size(), framesIn(kLoudnessSeconds)));

    const size_t attackFrames = std::min(framesIn(attack), sound.size());
    for (size_t i = 0; i < attackFrames; ++i) {
        const float rise = static_cast<float>(i) / attackFrames;
        sound[i] = {sound[i].left * rise, sound[i].right * rise};
    }
    cutOff(sound, sound.size(), framesIn(release));
    return sound;
}

}  // namespace mixer
