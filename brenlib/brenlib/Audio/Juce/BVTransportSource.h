#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/// A transport that stops at once. JUCE's own `stop` sleeps until the audio thread has faded out a
/// block, and a whole second when no block comes; this one is only ever gated, and renders its fade
/// ahead of time. Hold `getLock` for every call from the engine thread, the source's included.
class BVTransportSource final : private juce::AudioTransportSource {
public:
    static constexpr int kChannels = 2;

    /// Borrows the source. Without one the transport is silent and never plays.
    explicit BVTransportSource(juce::PositionableAudioSource* source);

    juce::AudioSource& asSource() { return *this; }
    const juce::CriticalSection& getLock() const { return _lock; }

    void start();
    /// Keeps the position.
    void stop();
    bool isPlaying() const { return _open && AudioTransportSource::isPlaying(); }

    using AudioTransportSource::getGain;
    using AudioTransportSource::getNextReadPosition;
    using AudioTransportSource::getTotalLength;
    using AudioTransportSource::setGain;
    using AudioTransportSource::setNextReadPosition;

private:
    static constexpr int kFadeFrames = 256;

    void prepareToPlay(int blockFrames, double sampleRate) override;
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override;

    juce::CriticalSection _lock;
    bool _prepared = false;
    bool _open = false;
    juce::AudioBuffer<float> _fade{kChannels, kFadeFrames};
    int _fadeFramesPlayed = kFadeFrames;
};
