#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include "brenlib/Audio/BVPlayerImplementation.h"

class BVJuceEngine;
class BVTransportSource;

/// A player of the JUCE back end: source → transport → resampler → one more callback of the device
/// manager. Before `setup` there is no chain, and everything does nothing or reports 0.
class BVJucePlayerImplementation : public BVPlayerImplementation {
public:
    ~BVJucePlayerImplementation() override;

    void play() override;
    /// Keeps the position, so pausing is the same thing.
    void stop() override;
    void pause() override { stop(); }
    void resume() override { play(); }
    bool isReady() const override { return isPlayerReady(); }
    bool isPlaying() const override;

    int getLengthInSamples() const override;
    double getLengthInSeconds() const override;
    void setCurrentPositionInSamples(int position) override;
    int getCurrentPositionInSamples() const override;

    void setSpeed(double speed) override;
    double getSpeed() const override { return _speed; }
    void setLooping(bool looping) override;
    bool isLooping() const override;
    void setVolume(float volume) override;
    float getVolume() const override;

    /// Add the chain to the device's mix, and take it out.
    void hook();
    void unhook();

protected:
    explicit BVJucePlayerImplementation(BVJuceEngine* engine);

    virtual bool isPlayerReady() const = 0;
    /// Null when there is nothing to play.
    virtual std::unique_ptr<juce::PositionableAudioSource> createSource() = 0;

    /// Builds the chain and hooks it.
    void setup();
    /// A subclass calls this before it destroys what its source reads.
    void tearDown();
    /// Runs `change` between two blocks; does nothing without a chain.
    void withAudioHeld(const std::function<void()>& change) const;

private:
    BVJuceEngine* _engine;
    double _speed = 1.0;
    double _sourceSampleRate = 0;
    std::unique_ptr<juce::PositionableAudioSource> _source;
    std::unique_ptr<BVTransportSource> _transport;
    std::unique_ptr<juce::ResamplingAudioSource> _resampler;
    std::unique_ptr<juce::AudioSourcePlayer> _sourcePlayer;
};
