#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "brenlib/Audio/BVSoundBudget.h"
#include "brenlib/Audio/BVSynthesizerImplementation.h"
#include "brenlib/Audio/BVWaitFreeQueue.h"
#include "brenlib/Audio/Juce/BVSamplerSound.h"
#include "engine/Lifetime.h"

class BVJuceEngine;

/// The sampler of the JUCE back end. Hits cross to the audio thread as time-stamped MIDI notes, which
/// keeps their spacing finer than a block. With every voice busy, a hit takes one over. Items are decoded
/// at the device's rate, and share a kit's budget, as `BVSoundBudget::queue` shares it.
/// Notes and sounds reach the audio thread without a lock, so a block never waits for the engine thread.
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
    /// One slot for each MIDI address, 128 notes on each of 16 channels. The engine thread fills and
    /// empties them, the audio thread reads them.
    static constexpr std::size_t kMidiAddresses = 128 * 16;
    using SoundSlots = std::array<std::atomic<BVSamplerSound*>, kMidiAddresses>;

    /// Finds a note's sound in the slots, where JUCE would search its own list under the lock that
    /// rendering holds; and picks the voice to take over as JUCE does, but without allocating.
    class Synthesiser final : public juce::Synthesiser {
    public:
        explicit Synthesiser(const SoundSlots& slots) : _slots(slots) {}

        using juce::Synthesiser::handleMidiEvent;
        void noteOn(int channel, int note, float velocity) override;

    private:
        juce::SynthesiserVoice* findVoiceToSteal(juce::SynthesiserSound*, int channel,
                                                 int note) const override;

        const SoundSlots& _slots;
    };

    /// A note-on or a note-off.
    static constexpr int kNoteBytes = 3;
    /// A note as the engine thread sent it.
    struct Note {
        double sentMilliseconds = 0;
        std::array<juce::uint8, kNoteBytes> data{};
    };
    /// More than a block can place, so that even a stall's notes fit; a note beyond that is dropped.
    static constexpr std::size_t kQueuedNotes = 1024;

    /// An unloaded sound that voices, or a block under way, may still be playing.
    struct RetiredSound {
        BVSamplerSound::Ptr sound;
        /// Once this many starts and ends of blocks have been counted, no block can still find it in its slot.
        std::uint64_t freeAfter = 0;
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
    void publish(BVSynthItem* item, BVSamplerSound::Ptr sound);
    /// Lets go of the retired sounds that nothing can play any more. Engine thread.
    void freeRetiredSounds();

    BVJuceEngine* _engine;
    SoundSlots _slots{};
    Synthesiser _synthesiser{_slots};
    BVWaitFreeQueue<Note, kQueuedNotes> _notes;
    juce::MidiBuffer _blockMessages;
    double _sampleRate = 0;
    double _lastBlockMilliseconds = 0;
    std::atomic<bool> _deviceRunning = false;
    /// Odd while a block is being rendered.
    std::atomic<std::uint64_t> _blockEdges = 0;

    std::unordered_map<BVSynthItem*, BVSamplerSound::Ptr> _sounds;
    /// Kept so that the audio thread never frees a sound, nor finds one that is gone.
    std::vector<RetiredSound> _retiredSounds;
    const std::shared_ptr<BVSoundBudget> _budget = BVSoundBudget::forKit();
    engine::Lifetime _alive;
};
