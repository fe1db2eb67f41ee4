#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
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
/// A stop is never lost: one that finds the ring full, or the device closed, still silences its sound.
class BVJuceSynthesizerImplementation final : public BVSynthesizerImplementation,
                                              private juce::AudioIODeviceCallback {
public:
    explicit BVJuceSynthesizerImplementation(BVJuceEngine* engine);
    ~BVJuceSynthesizerImplementation() override;

    void play(BVSynthItem* item) override;
    void stop(BVSynthItem* item) override;

    /// A load that an unload calls off before its decode begins answers false.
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
    /// How many stops each MIDI address has been sent, counted by the engine thread whether or not the
    /// note-off could go. A voice keeps the count from when its hit was sent, and a count that has moved
    /// on since, with no note-off yet to show for it, silences the voice.
    using StopCounts = std::array<std::atomic<std::uint32_t>, kMidiAddresses>;

    /// Finds a note's sound in the slots, where JUCE would search its own list under the lock that
    /// rendering holds; and picks the voice to take over as JUCE does, but without allocating.
    class Synthesiser final : public juce::Synthesiser {
    public:
        Synthesiser(const SoundSlots& slots, const StopCounts& stops) : _slots(slots), _stops(stops) {}

        using juce::Synthesiser::handleMidiEvent;
        void noteOn(int channel, int note, float velocity) override;

        /// Renders a block. `stopsBeforeHits` holds, for each note-on of `messages` in order, the count of
        /// stops of its address when it was sent; `stopsHeard` the count that the latest note-off placed so
        /// far carried, for every address. Audio thread.
        void render(juce::AudioBuffer<float>& block, const juce::MidiBuffer& messages,
                    std::span<const std::uint32_t> stopsBeforeHits,
                    std::span<const std::uint32_t> stopsHeard);
        /// Ends at once the voices whose sound was stopped since their hit, as after the device was closed.
        /// While no block runs.
        void cutStoppedVoices();

    private:
        /// What a voice plays, by the voice's index.
        struct Hit {
            std::size_t address = 0;
            std::uint32_t stopsBefore = 0;
        };

        juce::SynthesiserVoice* findVoiceToSteal(juce::SynthesiserSound*, int channel,
                                                 int note) const override;
        /// Whether a stop that no note-off has brought has come since the voice's hit.
        bool missedAStop(int voice, std::span<const std::uint32_t> stopsHeard) const;

        const SoundSlots& _slots;
        const StopCounts& _stops;
        std::array<Hit, kVoiceCount> _hits{};
        /// The counts of the note-ons still to come in the block under way.
        std::span<const std::uint32_t> _stopsBeforeHits;
    };

    /// A note-on or a note-off.
    static constexpr int kNoteBytes = 3;
    /// A note as the engine thread sent it.
    struct Note {
        double sentMilliseconds = 0;
        std::array<juce::uint8, kNoteBytes> data{};
        /// The count of stops of its address: before a note-on, or with a note-off.
        std::uint32_t stops = 0;
    };
    /// More than a block can place, so that even a stall's notes fit; a note beyond that is dropped.
    static constexpr std::size_t kQueuedNotes = 1024;

    /// An unloaded sound that voices, or a block under way, may still be playing.
    struct RetiredSound {
        BVSamplerSound::Ptr sound;
        /// Once this many starts and ends of blocks have been counted, no block can still find it in its
        /// slot.
        std::uint64_t freeAfter = 0;
    };

    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                          int numOutputs, int numSamples,
                                          const juce::AudioIODeviceCallbackContext&) override;

    void send(juce::MidiMessage message, std::uint32_t stops);
    /// The notes sent since the last block, placed in this one.
    void collectMessages(int numSamples);
    BVSamplerSound* soundOf(BVSynthItem* item) const;
    void publish(BVSynthItem* item, BVSamplerSound::Ptr sound);
    /// Takes the item's sound out of the slots; voices that play it play on.
    void retire(BVSynthItem* item);
    /// Lets go of the retired sounds that nothing can play any more. Engine thread.
    void freeRetiredSounds();

    BVJuceEngine* _engine;
    SoundSlots _slots{};
    StopCounts _stops{};
    Synthesiser _synthesiser{_slots, _stops};
    BVWaitFreeQueue<Note, kQueuedNotes> _notes;
    juce::MidiBuffer _blockMessages;
    /// Audio thread: the counts of the note-ons of this block, and of the latest note-off of each address.
    std::array<std::uint32_t, kQueuedNotes> _blockStopsBeforeHits{};
    std::size_t _blockHits = 0;
    std::array<std::uint32_t, kMidiAddresses> _stopsHeard{};
    double _sampleRate = 0;
    double _lastBlockMilliseconds = 0;
    std::atomic<bool> _deviceRunning = false;
    /// Odd while a block is being rendered.
    std::atomic<std::uint64_t> _blockEdges = 0;

    std::unordered_map<BVSynthItem*, BVSamplerSound::Ptr> _sounds;
    /// The loads of an item under way. Those begun before its latest unload publish nothing when they end,
    /// and decode nothing unless they had begun.
    struct Loads {
        int underWay = 0;
        /// Guards the loads begun since the latest unload, which revokes it.
        engine::Lifetime sinceUnload;
    };
    std::unordered_map<BVSynthItem*, Loads> _loads;
    /// Kept so that the audio thread never frees a sound, nor finds one that is gone.
    std::vector<RetiredSound> _retiredSounds;
    const std::shared_ptr<BVSoundBudget> _budget = BVSoundBudget::forKit();
    engine::Lifetime _alive;
};
