/*
 * Makes test signals, takes in what the app renders or a file holds, and measures the result, all
 * as one vector of floats per channel. Signals and captures share that shape, so a test can cut
 * either with `slice` and judge it by the same measures. Several measures rest on others: a jump
 * is the difference between two slices, a difference is the peak of a subtraction, and the last
 * audible frame is the first of the reversed sound. The frame count is read from the first
 * channel, so all channels must be equally long.
 */
#include "support/Sound.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "juce/OutputDevice.h"

namespace support {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The type decides the width, so a header field passed as another type would shift all that follow
// it. The bytes keep the machine's order, and WAV wants little-endian.
template <class Number>
std::string bytesOf(Number number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

// The length counts the content alone, without the name and itself. RIFF pads odd contents, which
// does not arise here: samples take four bytes each.
std::string chunk(const std::string& name, const std::string& content) {
    return name + bytesOf<std::uint32_t>(content.size()) + content;
}

}  // namespace

Sound Sound::generate(int frames, const std::function<float(int)>& sample, int sampleRate) {
    std::vector<float> samples(frames);
    for (int frame = 0; frame < frames; ++frame) samples[frame] = sample(frame);
    return {{std::move(samples)}, sampleRate};
}

Sound Sound::tone(double hertz, double seconds, float amplitude, int sampleRate) {
    const auto sample = [=](int frame) { return amplitude * std::sin(kTurn * hertz * frame / sampleRate); };
    return generate(std::lround(seconds * sampleRate), sample, sampleRate);
}

Sound Sound::constant(float level, int frames) {
    return {{std::vector<float>(frames, level)}};
}

// `sounds` must not be empty, and each needs a channel. Nothing is resampled or padded, so their
// rates and lengths should agree.
Sound Sound::combine(const std::vector<Sound>& sounds) {
    Sound combined{{}, sounds.front().sampleRate};
    for (const Sound& sound : sounds) combined.channels.push_back(sound.left());
    return combined;
}

Sound Sound::pull(int frames) {
    return {audio_output::renderOnDemand(frames)};
}

Sound Sound::pullSeconds(double seconds) {
    return pull(std::lround(seconds * kRate));
}

Sound Sound::read(const std::string& path) {
    const auto buffer = BVAudioBuffer::create(path, BVAudioBuffer::ChannelLayout::PerChannel);
    if (!buffer->loadSync()) return {};
    Sound sound{{}, static_cast<int>(buffer->getSampleRate())};
    for (int channel = 0; channel < buffer->getChannelCount(); ++channel) {
        const float* block = buffer->getSampleBuffer()->getBlock(channel);
        sound.channels.emplace_back(block, block + buffer->getSampleCount());
    }
    return sound;
}

std::string Sound::toWav() const {
    std::string data;
    for (int frame = 0; frame < frames(); ++frame) {
        for (const std::vector<float>& samples : channels) data += bytesOf(samples[frame]);
    }
    constexpr std::uint16_t kFloatFormat = 3;
    constexpr std::uint16_t kBitsPerSample = 32;
    // A stereo frame takes 2 * 4 = 8 bytes, which at 48000 frames a second makes a byte rate of
    // 384000.
    const std::uint16_t frameBytes = channels.size() * sizeof(float);
    const std::string format = bytesOf(kFloatFormat) + bytesOf<std::uint16_t>(channels.size()) +
                               bytesOf(sampleRate) + bytesOf(sampleRate * frameBytes) + bytesOf(frameBytes) +
                               bytesOf(kBitsPerSample);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

Sound Sound::slice(int begin, int end) const {
    end = end < 0 ? frames() : std::min(end, frames());
    // Clamped after `end` is settled, so a reversed range gives empty channels instead of a bad
    // iterator pair. Of 100 frames, slice(80, 500) holds the last 20.
    begin = std::clamp(begin, 0, end);
    Sound part{{}, sampleRate};
    for (const auto& samples : channels)
        part.channels.emplace_back(samples.begin() + begin, samples.begin() + end);
    return part;
}

void Sound::append(const Sound& more) {
    // A sound without channels takes on the layout of `more` here; the rate stays its own.
    channels.resize(more.channels.size());
    for (std::size_t index = 0; index < channels.size(); ++index) {
        channels[index].insert(channels[index].end(), more.channels[index].begin(),
                               more.channels[index].end());
    }
}

float Sound::peak() const {
    float peak = 0;
    for (const std::vector<float>& samples : channels) {
        // `std::max` would pass over a NaN, so it counts as infinite, which no later sample can
        // lower.
        for (const float sample : samples)
            peak = std::isnan(sample) ? INFINITY : std::max(peak, std::abs(sample));
    }
    return peak;
}

float Sound::rms() const {
    double sum = 0;
    for (const std::vector<float>& samples : channels) {
        for (const float sample : samples) sum += sample * sample;
    }
    return frames() == 0 ? 0 : std::sqrt(sum / frames() / channels.size());
}

int Sound::firstSound() const {
    for (int frame = 0; frame < frames(); ++frame) {
        if (std::max(std::abs(left()[frame]), std::abs(right()[frame])) >= kAudible) return frame;
    }
    return -1;
}

int Sound::lastSound() const {
    Sound reversed = *this;
    for (std::vector<float>& samples : reversed.channels) std::ranges::reverse(samples);
    // With 10 frames of which frame 6 is the last audible, the reversed sound starts at 3, and 10
    // - 1 - 3 gives 6.
    return isSilent() ? -1 : frames() - 1 - reversed.firstSound();
}

float Sound::largestJump() const {
    // The same sound shifted by one frame, both slices one frame short so that their shapes match.
    // A single frame leaves two empty slices and gives 0.
    return slice(1).differenceFrom(slice(0, frames() - 1));
}

float Sound::differenceFrom(const Sound& other) const {
    if (other.channels.size() != channels.size() || other.frames() != frames()) return INFINITY;
    Sound difference = *this;
    for (std::size_t index = 0; index < channels.size(); ++index) {
        std::ranges::transform(channels[index], other.channels[index], difference.channels[index].begin(),
                               std::minus());
    }
    return difference.peak();
}

double Sound::pitch() const {
    std::vector<double> rises;
    for (int frame = 1; frame < frames(); ++frame) {
        const double before = left()[frame - 1];
        const double after = left()[frame];
        // Places the crossing between the frames on a straight line: from -0.25 at frame 9 to 0.75
        // at frame 10 it lies at 9.25.
        if (before < 0 && after >= 0) rises.push_back(frame - after / (after - before));
    }
    // Three crossings enclose two periods, hence the minus one. With fewer than two there is no
    // period to measure.
    return rises.size() < 2 ? 0 : sampleRate * (rises.size() - 1.0) / (rises.back() - rises.front());
}

float Sound::levelAt(double hertz) const {
    // A Hann window keeps the neighbouring tones out; it halves the amplitude.
    std::complex<double> sum;
    for (int frame = 0; frame < frames(); ++frame) {
        const double window = 0.5 - 0.5 * std::cos(kTurn * frame / frames());
        sum += left()[frame] * window * std::polar(1.0, kTurn * hertz * frame / sampleRate);
    }
    // A real tone gives half its amplitude to this one direction of rotation, and the window
    // halves it again, so the sum is a quarter of amplitude times frames.
    return frames() == 0 ? 0 : 4 * std::abs(sum) / frames();
}

}  // namespace support
