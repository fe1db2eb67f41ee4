#pragma once

#include <functional>
#include <string>
#include <vector>

namespace support {

/// Samples to play or to judge: what the app rendered, what a file holds, or a test signal.
struct Sound {
    static constexpr int kRate = 48000;

    std::vector<std::vector<float>> channels;
    int sampleRate = kRate;

    /// Mono test signals.
    static Sound generate(int frames, const std::function<float(int frame)>& sample, int sampleRate = kRate);
    static Sound tone(double hertz, double seconds, float amplitude = 0.5f, int sampleRate = kRate);
    static Sound constant(float level, int frames);
    /// The first channel of each, side by side.
    static Sound combine(const std::vector<Sound>& sounds);

    /// The next `frames` of the app's mix. Between pulls, no time passes for anything that sounds.
    static Sound pull(int frames);
    static Sound pullSeconds(double seconds);

    /// Decodes a file or an asset; no channels when that fails.
    static Sound read(const std::string& path);
    /// The bytes of a WAV file of float samples.
    std::string toWav() const;

    int frames() const { return channels.empty() ? 0 : static_cast<int>(channels[0].size()); }
    double seconds() const { return 1.0 * frames() / sampleRate; }
    const std::vector<float>& left() const { return channels.front(); }
    const std::vector<float>& right() const { return channels.back(); }
    /// Frames `begin` up to `end`, or to the last.
    Sound slice(int begin, int end = -1) const;
    Sound channel(int index) const { return {{channels.at(index)}, sampleRate}; }
    void append(const Sound& more);

    /// Over all channels.
    float peak() const;
    float rms() const;
    bool isSilent() const { return peak() < kAudible; }
    /// The first and last frames that can be heard; -1 in silence.
    int firstSound() const;
    int lastSound() const;
    /// The greatest step from one sample to the next: a click or a gap shows here.
    float largestJump() const;
    /// The greatest difference between two samples at the same place; infinite for unlike shapes.
    float differenceFrom(const Sound& other) const;

    /// Of the left channel: the pitch of a plain tone, and the amplitude of one tone among others.
    double pitch() const;
    float levelAt(double hertz) const;

private:
    static constexpr float kAudible = 1e-4f;
};

}  // namespace support
