#include "brenlib/Audio/Juce/BVJuceSynthesizerImplementation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVAudioLoader.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/Juce/BVJuceEngine.h"
#include "brenlib/Audio/Juce/BVSamplerVoice.h"
#include "brenlib/Misc/BVDebug.h"
#include "juce/OutputDevice.h"

namespace {

constexpr const char* kLogTag = "BVSynthesizer";
constexpr int kMidiNotes = 128;
constexpr int kMidiChannels = 16;
constexpr juce::uint8 kFullVelocity = 127;
/// The halves of a note's first byte: what it is (we send note-ons and note-offs) and its channel, from 0.
constexpr juce::uint8 kKindBits = 0xf0;
constexpr juce::uint8 kNoteOnKind = 0x90;
constexpr juce::uint8 kChannelBits = 0x0f;
/// Room for some 1800 notes in one block.
constexpr std::size_t kMessageBytes = 16384;

/// MIDI would fold any other address onto that of another item.
bool hasMidiAddress(const BVSynthItem& item) {
    return juce::isPositiveAndBelow(item.getNote(), kMidiNotes) &&
           juce::isPositiveAndBelow(item.getPage() - 1, kMidiChannels);
}

std::size_t addressOf(int channel, int note) {
    return static_cast<std::size_t>((channel - 1) * kMidiNotes + note);
}

std::size_t addressOf(const BVSynthItem& item) {
    return addressOf(item.getPage(), item.getNote());
}

/// Counts wrap, and stay in order as long as they are less than half the range apart.
bool isBefore(std::uint32_t count, std::uint32_t other) {
    return static_cast<std::int32_t>(count - other) < 0;
}

BVSamplerSound::Ptr decode(const BVSynthItem& item, const BVAudioBuffer::Target& target) {
    const std::unique_ptr<juce::AudioFormatReader> reader = BVJuceHelper::createReaderFor(item.getFilePath());
    if (!reader || !hasMidiAddress(item)) return nullptr;
    std::optional<BVDecodedAudio> decoded =
        BVAudioLoader::decode(*reader, BVAudioBuffer::Use::OneShot, item.getFilePath(), target);
    if (!decoded || decoded->frames() == 0) return nullptr;
    try {
        return new BVSamplerSound(std::move(*decoded), item);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void BVJuceSynthesizerImplementation::Synthesiser::noteOn(int channel, int note, float velocity) {
    const juce::ScopedLock sl(lock);
    const std::size_t address = addressOf(channel, note);
    // A block's note-ons come in the order that they were sent in; one sent straight here was sent now.
    std::uint32_t stopsBefore = 0;
    if (_stopsBeforeHits.empty()) {
        stopsBefore = _stops[address].load(std::memory_order_acquire);
    } else {
        stopsBefore = _stopsBeforeHits.front();
        _stopsBeforeHits = _stopsBeforeHits.subspan(1);
    }
    BVSamplerSound* sound = _slots[address].load();
    if (!sound) return;
    for (juce::SynthesiserVoice* voice : voices) {
        if (voice->getCurrentlyPlayingNote() == note && voice->isPlayingChannel(channel))
            stopVoice(voice, 1.0f, true);
    }
    juce::SynthesiserVoice* voice = findFreeVoice(sound, channel, note, isNoteStealingEnabled());
    if (!voice) return;
    _hits[static_cast<std::size_t>(voices.indexOf(voice))] = {.address = address, .stopsBefore = stopsBefore};
    startVoice(voice, sound, channel, note, velocity);
}

void BVJuceSynthesizerImplementation::Synthesiser::render(juce::AudioBuffer<float>& block,
                                                          const juce::MidiBuffer& messages,
                                                          std::span<const std::uint32_t> stopsBeforeHits,
                                                          std::span<const std::uint32_t> stopsHeard) {
    const juce::ScopedLock sl(lock);
    // A note-off in this block ends its voices at its own place; only a stop that none brings ends them here.
    for (int voice = 0; voice < voices.size(); ++voice) {
        if (!voices[voice]->isPlayingButReleased() && missedAStop(voice, stopsHeard))
            stopVoice(voices[voice], 1.0f, true);
    }
    _stopsBeforeHits = stopsBeforeHits;
    renderNextBlock(block, messages, 0, block.getNumSamples());
    _stopsBeforeHits = {};
}

void BVJuceSynthesizerImplementation::Synthesiser::cutStoppedVoices() {
    const juce::ScopedLock sl(lock);
    for (int voice = 0; voice < voices.size(); ++voice) {
        const Hit& hit = _hits[static_cast<std::size_t>(voice)];
        // Fading or not: the sound broke off when the device closed, and no fade can take up from there.
        if (voices[voice]->isVoiceActive() && hit.stopsBefore != _stops[hit.address].load())
            stopVoice(voices[voice], 1.0f, false);
    }
}

bool BVJuceSynthesizerImplementation::Synthesiser::missedAStop(
    int voice, std::span<const std::uint32_t> stopsHeard) const {
    const Hit& hit = _hits[static_cast<std::size_t>(voice)];
    return voices[voice]->isVoiceActive() &&
           hit.stopsBefore != _stops[hit.address].load(std::memory_order_acquire) &&
           !isBefore(hit.stopsBefore, stopsHeard[hit.address]);
}

juce::SynthesiserVoice* BVJuceSynthesizerImplementation::Synthesiser::findVoiceToSteal(
    juce::SynthesiserSound*, int, int note) const {
    int lowest = kMidiNotes;
    int highest = -1;
    for (const juce::SynthesiserVoice* voice : voices) {
        if (voice->isPlayingButReleased()) continue;
        lowest = std::min(lowest, voice->getCurrentlyPlayingNote());
        highest = std::max(highest, voice->getCurrentlyPlayingNote());
    }
    // Least missed first: the same note, one that is fading, any but the outer two. Then the oldest.
    const auto worth = [&](const juce::SynthesiserVoice* voice) {
        const int playing = voice->getCurrentlyPlayingNote();
        return std::tuple(playing != note, !voice->isPlayingButReleased(), playing == lowest,
                          playing == highest);
    };
    return *std::min_element(voices.begin(), voices.end(), [&](const auto* a, const auto* b) {
        return worth(a) != worth(b) ? worth(a) < worth(b) : a->wasStartedBefore(*b);
    });
}

BVJuceSynthesizerImplementation::BVJuceSynthesizerImplementation(BVJuceEngine* engine) : _engine(engine) {
    BV_LOG_SCOPE();
    static_assert(kQueuedNotes * (kNoteBytes + sizeof(std::int32_t) + sizeof(std::uint16_t)) <= kMessageBytes,
                  "a block can place every queued note without allocating");
    for (int voice = 0; voice < kVoiceCount; ++voice) _synthesiser.addVoice(new BVSamplerVoice);
    _blockMessages.ensureSize(kMessageBytes);
    _engine->addAudioCallback(this);
}

BVJuceSynthesizerImplementation::~BVJuceSynthesizerImplementation() {
    _engine->removeAudioCallback(this);
}

void BVJuceSynthesizerImplementation::play(BVSynthItem* item) {
    if (!hasMidiAddress(*item)) return;
    send(juce::MidiMessage::noteOn(item->getPage(), item->getNote(), kFullVelocity),
         _stops[addressOf(*item)].load(std::memory_order_relaxed));
}

void BVJuceSynthesizerImplementation::stop(BVSynthItem* item) {
    if (!hasMidiAddress(*item)) return;
    // Counted first, so that a block that finds the note-off finds the count too.
    const std::uint32_t stops = _stops[addressOf(*item)].fetch_add(1, std::memory_order_release) + 1;
    send(juce::MidiMessage::noteOff(item->getPage(), item->getNote(), kFullVelocity), stops);
}

void BVJuceSynthesizerImplementation::send(juce::MidiMessage message, std::uint32_t stops) {
    // A hit sent meanwhile would sound on the return; a stop is counted, which is all it needs.
    if (!_deviceRunning) return;
    // Notes are placed by the wall clock, which only suits real time.
    if (!audio_output::keepsRealTime()) return _synthesiser.handleMidiEvent(message);
    Note note{.sentMilliseconds = juce::Time::getMillisecondCounterHiRes(), .stops = stops};
    std::copy_n(message.getRawData(), kNoteBytes, note.data.begin());
    // A note that finds the ring full is lost; a stop among them is still counted.
    _notes.push(note);
}

void BVJuceSynthesizerImplementation::loadItem(BVSynthItem* item, const std::function<void(bool)>& done) {
    const auto sound = std::make_shared<BVSamplerSound::Ptr>();
    const BVAudioBuffer::Target target{
        .sampleRate = BVAudioBuffer::playingRate(*item, _engine->getDeviceSampleRate()), .budget = _budget};
    Loads& loads = _loads[item];
    ++loads.underWay;
    // The task works on a copy of the item, and never touches this object: both may be gone by then, and
    // the loads with them. A pad unloaded before it starts takes no part of its kit's budget.
    const auto task = loads.sinceUnload.guard([sound, item = *item, target](BVSoundBudget::Pad& pad) {
        BVAudioBuffer::Target forPad = target;
        forPad.budget = pad.start();
        *sound = decode(item, forPad);
        BVDebug::log(kLogTag, (*sound ? "loaded: " : "fail to load: ") + item.getFilePath(), true);
    });
    const auto publishUnlessUnloaded = loads.sinceUnload.guard([this, sound, item] {
        retire(item);
        if (*sound) publish(item, std::move(*sound));
    });
    const auto completion = _alive.guard([this, sound, item, done, publishUnlessUnloaded] {
        const bool ok = *sound != nullptr;
        // Before the loads go, with their guard.
        publishUnlessUnloaded();
        if (const auto loads = _loads.find(item); --loads->second.underWay == 0) _loads.erase(loads);
        if (done) done(ok);
    });
    BVAudioLoader::queueForKit(item->getFilePath(), target, task, completion);
}

void BVJuceSynthesizerImplementation::publish(BVSynthItem* item, BVSamplerSound::Ptr sound) {
    static_assert(kMidiAddresses == kMidiNotes * kMidiChannels);
    if (!hasMidiAddress(*item)) return;
    // Held first, so that whatever the audio thread can find is held here.
    BVSamplerSound* const playable = sound.get();
    _sounds[item] = std::move(sound);
    _slots[addressOf(*item)].store(playable);
}

void BVJuceSynthesizerImplementation::unloadItem(BVSynthItem* item) {
    if (const auto loads = _loads.find(item); loads != _loads.end()) loads->second.sinceUnload.revoke();
    retire(item);
}

void BVJuceSynthesizerImplementation::retire(BVSynthItem* item) {
    if (auto entry = _sounds.extract(item)) {
        // Wherever it is: the item may have moved since, and another item may have taken its slot.
        for (std::atomic<BVSamplerSound*>& slot : _slots) {
            BVSamplerSound* expected = entry.mapped().get();
            if (slot.load(std::memory_order_relaxed) == expected)
                slot.compare_exchange_strong(expected, nullptr);
        }
        // A block that began before the slot was emptied may still start a voice on the sound.
        const std::uint64_t edges = _blockEdges.load();
        _retiredSounds.push_back({std::move(entry.mapped()), edges + edges % 2});
    }
    freeRetiredSounds();
}

void BVJuceSynthesizerImplementation::freeRetiredSounds() {
    const std::uint64_t edges = _blockEdges.load();
    std::erase_if(_retiredSounds, [edges](const RetiredSound& retired) {
        return edges >= retired.freeAfter && retired.sound->getReferenceCount() == 1;
    });
}

void BVJuceSynthesizerImplementation::unloadAll() {
    for (auto& [item, loads] : _loads) loads.sinceUnload.revoke();
    while (!_sounds.empty()) retire(_sounds.begin()->first);
}

BVSamplerSound* BVJuceSynthesizerImplementation::soundOf(BVSynthItem* item) const {
    const auto found = _sounds.find(item);
    return found == _sounds.end() ? nullptr : found->second.get();
}

bool BVJuceSynthesizerImplementation::isLoaded(BVSynthItem* item) const {
    return _sounds.contains(item);
}

void BVJuceSynthesizerImplementation::setIsLooping(BVSynthItem* item, bool looping) {
    if (BVSamplerSound* sound = soundOf(item)) sound->setLooping(looping);
}

bool BVJuceSynthesizerImplementation::getIsLooping(BVSynthItem* item) const {
    const BVSamplerSound* sound = soundOf(item);
    return sound ? sound->isLooping() : item->isLoop();
}

void BVJuceSynthesizerImplementation::setSpeed(float speed) {
    for (const auto& [item, sound] : _sounds) sound->setSpeed(speed);
}

void BVJuceSynthesizerImplementation::setSpeed(BVSynthItem* item, float speed) {
    if (BVSamplerSound* sound = soundOf(item)) sound->setSpeed(speed);
}

float BVJuceSynthesizerImplementation::getSpeed(BVSynthItem* item) const {
    const BVSamplerSound* sound = soundOf(item);
    return sound ? sound->getSpeed() : 1.0f;
}

void BVJuceSynthesizerImplementation::setVolume(float volume) {
    for (const auto& [item, sound] : _sounds) sound->setVolume(volume);
}

void BVJuceSynthesizerImplementation::setVolume(BVSynthItem* item, float volume) {
    if (BVSamplerSound* sound = soundOf(item)) sound->setVolume(volume);
}

float BVJuceSynthesizerImplementation::getVolume(BVSynthItem* item) const {
    const BVSamplerSound* sound = soundOf(item);
    return sound ? sound->getVolume() : 1.0f;
}

void BVJuceSynthesizerImplementation::audioDeviceAboutToStart(juce::AudioIODevice* device) {
    BV_LOG_SCOPE();
    _sampleRate = device->getCurrentSampleRate();
    // No block runs now, so this thread may empty the queue. Hits sent before the device closed would all
    // sound on the return; the stops among them live on in their counts.
    for (Note note; _notes.pop(note);) {
    }
    _synthesiser.cutStoppedVoices();
    _lastBlockMilliseconds = juce::Time::getMillisecondCounterHiRes();
    _synthesiser.setCurrentPlaybackSampleRate(_sampleRate);
    _deviceRunning = true;
}

void BVJuceSynthesizerImplementation::audioDeviceStopped() {
    _deviceRunning = false;
    BVDebug::log(BV_TAG, "STOPPED", true);
}

void BVJuceSynthesizerImplementation::audioDeviceIOCallbackWithContext(
    const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
    const juce::AudioIODeviceCallbackContext&) {
    _blockEdges.fetch_add(1);
    collectMessages(numSamples);
    juce::AudioBuffer<float> block(outputs, numOutputs, numSamples);
    block.clear();
    const auto stopsBeforeHits = std::span(_blockStopsBeforeHits).first(_blockHits);
    _synthesiser.render(block, _blockMessages, stopsBeforeHits, _stopsHeard);
    _blockEdges.fetch_add(1);
}

void BVJuceSynthesizerImplementation::collectMessages(int numSamples) {
    _blockMessages.clear();
    _blockHits = 0;
    const double now = juce::Time::getMillisecondCounterHiRes();
    const double last = std::exchange(_lastBlockMilliseconds, now);
    const double framesPerMillisecond = 0.001 * _sampleRate;
    const double waited = std::max(1.0, (now - last) * framesPerMillisecond);
    // No more than the ring holds, which is what the block has room for; a sender that keeps up with us
    // leaves the rest to the next block.
    Note note;
    for (std::size_t taken = 0; taken < kQueuedNotes && _notes.pop(note); ++taken) {
        // A note keeps its place in the time since the last block, which ends where this block ends. After a
        // stall of the device that time is longer than a block, and is pressed into it, every note in order:
        // a lost stop would leave a loop ringing.
        const double sent = (note.sentMilliseconds - last) * framesPerMillisecond;
        const double at = waited <= numSamples ? sent + numSamples - waited : sent * numSamples / waited;
        _blockMessages.addEvent(note.data.data(), kNoteBytes,
                                static_cast<int>(std::clamp(at, 0.0, numSamples - 1.0)));
        const juce::uint8 status = note.data[0];
        if ((status & kKindBits) == kNoteOnKind) {
            _blockStopsBeforeHits[_blockHits++] = note.stops;
        } else {
            _stopsHeard[addressOf((status & kChannelBits) + 1, note.data[1])] = note.stops;
        }
    }
}
