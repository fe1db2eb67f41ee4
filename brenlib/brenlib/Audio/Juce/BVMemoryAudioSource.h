#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/// Plays samples from memory: silence after the end, or without a seam when looping. Mono goes to every
/// channel. It has no lock; its user keeps the audio thread out while changing it.
class BVMemoryAudioSource final : public juce::PositionableAudioSource {
public:
    /// Keeps a copy of the samples.
    BVMemoryAudioSource(juce::AudioBuffer<float>& samples, bool looping);
    /// Takes the buffer over; one that only refers to samples goes on referring to them.
    BVMemoryAudioSource(juce::AudioBuffer<float>&& samples, bool looping);

    /// Goes on with other samples from the same position.
    void replaceSamples(juce::AudioBuffer<float>&& samples) { _samples = std::move(samples); }

    void prepareToPlay(int, double) override { _position = 0; }
    void releaseResources() override {}
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override;

    void setNextReadPosition(juce::int64 position) override {
        _position = std::max<juce::int64>(position, 0);
    }
    juce::int64 getNextReadPosition() const override { return _position; }
    juce::int64 getTotalLength() const override { return _samples.getNumSamples(); }
    bool isLooping() const override { return _looping; }
    void setLooping(bool looping) override { _looping = looping; }

private:
    juce::AudioBuffer<float> _samples;
    juce::int64 _position = 0;
    bool _looping;
};
