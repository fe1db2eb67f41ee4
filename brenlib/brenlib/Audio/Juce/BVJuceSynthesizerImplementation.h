#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <unordered_map>
#include <vector>

#include "brenlib/Audio/BVSoundBudget.h"
#include "brenlib/Audio/BVSynthesizerImplementation.h"
#include "brenlib/Audio/Juce/BVSamplerSound.h"
#include "engine/Lifetime.h"

class BVJuceEngine;

/// The sampler of the JUCE back end. Hits cross to the audio thread as time-stamped MIDI notes, which
/// keeps their spacing finer than a block. With every voice busy, a hit takes one over. Items are decoded
/// at the device's rate, and hold no more than a kit's budget.
class BVJuceSynthesizerImplementation final : public BVSynthesizerImplementation,
                                              private juce::AudioIODeviceCallback {
public:
    explicit BVJuceSynthesizerImplementation(BVJuceEngine* engine);
    ~BVJuceSynthesizerImplementation() override;

    void play(BVSynthItem* item) override;
    void stop(BVSynthItem* item) override;

    void loadItem(BVSynthItem* item, const std::function<void(bool)>& done) override;
    /// Voices that play an unloaded sound play it to its end.
    void unloadItem(BVSynthItem* item) override;
    void unloadAll() override;
    bool isLoaded(BVSynthItem* item) const override;

    /// An item that is not loaded ignores the setters, and reports what loading it would give.
    void setIsLooping(BVSynthItem* item, bool looping) override;
    bool getIsLooping(BVSynthItem* item) const override;
    void setSpeed(float speed) override;
    void setSpeed(BVSynthItem* item, float speed) override;
    float getSpeed(BVSynthItem* item) const override;
    void setVolume(float volume) override;
    void setVolume(BVSynthItem* item, float volume) override;
    float getVolume(BVSynthItem* item) const override;

private:
    /// Picks the voice to take over as JUCE does, but without allocating.
    class Synthesiser final : public juce::Synthesiser {
    public:
        using juce::Synthesiser::handleMidiEvent;

    private:
        juce::SynthesiserVoice* findVoiceToSteal(juce::SynthesiserSound*, int channel,
                                                 int note) const override;
    };

    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                          int numOutputs, int numSamples,
                                          const juce::AudioIODeviceCallbackContext&) override;

    void send(juce::MidiMessage message);
    /// The notes sent since the last block, placed in this one.
    void collectMessages(int numSamples);
    BVSamplerSound* soundOf(BVSynthItem* item) const;

    BVJuceEngine* _engine;
    Synthesiser _synthesiser;
    juce::MidiMessageCollector _collector;
    juce::MidiBuffer _blockMessages;
    juce::MidiBuffer _lateMessages;
    double _sampleRate = 0;
    double _lastBlockMilliseconds = 0;
    std::atomic<bool> _deviceRunning = false;

    std::unordered_map<BVSynthItem*, BVSamplerSound::Ptr> _sounds;
    /// Unloaded sounds that voices still play, kept so that the audio thread never frees one.
    std::vector<BVSamplerSound::Ptr> _retiredSounds;
    const std::shared_ptr<BVSoundBudget> _budget = BVSoundBudget::forKit();
    engine::Lifetime _alive;
};
