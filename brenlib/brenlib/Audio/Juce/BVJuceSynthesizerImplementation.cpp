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
#include "engine/AsyncTaskPool.h"
#include "juce/OutputDevice.h"

namespace {

constexpr const char* kLogTag = "BVSynthesizer";
constexpr int kMidiNotes = 128;
constexpr int kMidiChannels = 16;
constexpr juce::uint8 kFullVelocity = 127;
/// Room for some 1800 notes in one block.
constexpr std::size_t kMessageBytes = 16384;
/// The collector keeps the notes of the last 32 blocks' worth of time since the last block, and drops
/// older ones. A stall of half that is taken the long way.
constexpr int kCollectorBlocks = 32;
constexpr int kStallBlocks = kCollectorBlocks / 2;
/// Keeps the collector's arithmetic within an int, over a stall of up to five minutes. Of a stall longer than
/// a second, the collector itself keeps only the notes of the last second.
constexpr int kLongestSpan = 1 << 20;

/// MIDI would fold any other address onto that of another item.
bool hasMidiAddress(const BVSynthItem& item) {
    return juce::isPositiveAndBelow(item.getNote(), kMidiNotes) &&
           juce::isPositiveAndBelow(item.getPage() - 1, kMidiChannels);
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
    for (int voice = 0; voice < kVoiceCount; ++voice) _synthesiser.addVoice(new BVSamplerVoice);
    _collector.ensureStorageAllocated(kMessageBytes);
    _blockMessages.ensureSize(kMessageBytes);
    _lateMessages.ensureSize(kMessageBytes);
    _engine->addAudioCallback(this);
}

BVJuceSynthesizerImplementation::~BVJuceSynthesizerImplementation() {
    _engine->removeAudioCallback(this);
}

void BVJuceSynthesizerImplementation::play(BVSynthItem* item) {
    if (hasMidiAddress(*item))
        send(juce::MidiMessage::noteOn(item->getPage(), item->getNote(), kFullVelocity));
}

void BVJuceSynthesizerImplementation::stop(BVSynthItem* item) {
    if (hasMidiAddress(*item))
        send(juce::MidiMessage::noteOff(item->getPage(), item->getNote(), kFullVelocity));
}

void BVJuceSynthesizerImplementation::send(juce::MidiMessage message) {
    if (!_deviceRunning) return;
    // The collector places notes by the wall clock and drops old ones, which only suits real time.
    if (!audio_output::keepsRealTime()) return _synthesiser.handleMidiEvent(message);
    message.setTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001);
    _collector.addMessageToQueue(message);
}

void BVJuceSynthesizerImplementation::loadItem(BVSynthItem* item, const std::function<void(bool)>& done) {
    // The task works on a copy of the item, and never touches this object: both may be gone by then.
    const auto sound = std::make_shared<BVSamplerSound::Ptr>();
    const BVAudioBuffer::Target target{
        .sampleRate = BVAudioBuffer::playingRate(*item, _engine->getDeviceSampleRate()), .budget = _budget};
    const auto task = _alive.guard([sound, item = *item, target] {
        *sound = decode(item, target);
        BVDebug::log(kLogTag, (*sound ? "loaded: " : "fail to load: ") + item.getFilePath(), true);
    });
    const auto completion = _alive.guard([this, sound, item, done] {
        unloadItem(item);
        const bool ok = *sound != nullptr;
        if (ok) {
            _synthesiser.addSound(sound->get());
            _sounds[item] = std::move(*sound);
        }
        if (done) done(ok);
    });
    engine::AsyncTaskPool::shared().enqueue(engine::AsyncTaskPool::Queue::IO, task, completion);
}

void BVJuceSynthesizerImplementation::unloadItem(BVSynthItem* item) {
    if (auto entry = _sounds.extract(item)) {
        for (int index = _synthesiser.getNumSounds() - 1; index >= 0; --index) {
            if (_synthesiser.getSound(index).get() == entry.mapped().get()) _synthesiser.removeSound(index);
        }
        _retiredSounds.push_back(std::move(entry.mapped()));
    }
    std::erase_if(_retiredSounds,
                  [](const BVSamplerSound::Ptr& sound) { return sound->getReferenceCount() == 1; });
}

void BVJuceSynthesizerImplementation::unloadAll() {
    while (!_sounds.empty()) unloadItem(_sounds.begin()->first);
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
    _collector.reset(_sampleRate);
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
    collectMessages(numSamples);
    juce::AudioBuffer<float> block(outputs, numOutputs, numSamples);
    block.clear();
    _synthesiser.renderNextBlock(block, _blockMessages, 0, numSamples);
}

void BVJuceSynthesizerImplementation::collectMessages(int numSamples) {
    _blockMessages.clear();
    const double now = juce::Time::getMillisecondCounterHiRes();
    const double waited = (now - std::exchange(_lastBlockMilliseconds, now)) * 0.001 * _sampleRate;
    if (waited < kStallBlocks * numSamples)
        return _collector.removeNextBlockOfMessages(_blockMessages, numSamples);

    // After a stall of the device the collector would drop the notes that waited longest, and a lost stop
    // leaves a loop ringing. Asked for a block long enough to hold them all, it keeps them in order, and
    // they are pressed into this one.
    const int span = std::clamp(static_cast<int>(waited / kStallBlocks) + 1, numSamples, kLongestSpan);
    _lateMessages.clear();
    _collector.removeNextBlockOfMessages(_lateMessages, span);
    for (const juce::MidiMessageMetadata message : _lateMessages) {
        const auto position = static_cast<std::int64_t>(message.samplePosition) * numSamples / span;
        _blockMessages.addEvent(message.data, message.numBytes, static_cast<int>(position));
    }
}
