/*
 * Plays items on a fixed set of voices, each with its own buffer player. `_samplers` holds an
 * entry per item with its buffer, load state and settings; the load's completion marks the entry
 * loaded or removes it, and `play` needs it loaded. `_mutex` guards both the entries and the
 * voices: the voice helpers expect it held, while `samplerOf` and `finishLoad` take it themselves.
 * At most one playing voice carries a given item, since a new hit releases the one before.
 */
#include "brenlib/Audio/Dezedod/BVDezedodSynthesizerImplementation.h"

#include <algorithm>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVSoundBudget.h"
#include "brenlib/Audio/BVSynthItem.h"
#include "brenlib/Audio/Dezedod/BVDezedodBufferPlayer.h"
#include "brenlib/Misc/BVDebug.h"
#include "dezedod/Kit.h"

namespace {

// Leaves `index` as it was when nothing matches.
template <class Voices, class Predicate>
bool findIndex(const Voices& voices, int& index, Predicate matches) {
    const auto found = std::ranges::find_if(voices, matches);
    if (found == voices.end()) return false;
    index = static_cast<int>(found - voices.begin());
    return true;
}

}  // namespace

BVDezedodSynthesizerImplementation::BVDezedodSynthesizerImplementation(int voiceCount)
    : _voices(voiceCount), _budget(BVSoundBudget::forKit()) {
    BV_LOG_SCOPE();
    for (Voice& voice : _voices) voice.player = std::make_shared<BVDezedodBufferPlayer>();
}

BVDezedodSynthesizerImplementation::~BVDezedodSynthesizerImplementation() {
    BV_LOG_SCOPE();
    // With the voices gone, `unloadAll` has only the entries left to drop.
    _voices.clear();
    unloadAll();
}

void BVDezedodSynthesizerImplementation::play(BVSynthItem* item) {
    // Hits made while the kit is suspended would all sound together on its return.
    if (!dezedod::Dzi::Audio::isRunning()) return;
    const std::lock_guard lock(_mutex);
    const auto sampler = _samplers.find(item);
    int index = 0;
    // The voice is looked for before the item's own is released, and a fading voice still counts
    // as playing. So a repeated hit takes a second voice and overlaps the old one's fade; with all
    // voices busy the hit is dropped and the old voice plays on.
    if (sampler == _samplers.end() || !sampler->second.loaded || !findAvailableVoice(index)) return;
    releaseVoice(item);

    Voice& voice = _voices[index];
    voice.item = item;
    // Makes a new sound with default settings, hence `applySettings` on every hit.
    voice.player->setAudioBuffer(sampler->second.buffer);
    // Settings first: a block can begin at any moment after `play`.
    applySettings(voice);
    voice.player->play();
}

void BVDezedodSynthesizerImplementation::stop(BVSynthItem* item) {
    const std::lock_guard lock(_mutex);
    releaseVoice(item);
}

void BVDezedodSynthesizerImplementation::loadItem(BVSynthItem* item, const std::function<void(bool)>& done) {
    BV_LOG_SCOPE();
    if (samplerOf(item).buffer) {
        BVDebug::log(BV_TAG, "Item was already loaded: " + item->getFilePath(), true);
        if (done) done(true);
        return;
    }
    // Read as decoded, one block per channel, so that no second copy is made on the way.
    const auto buffer = BVAudioBuffer::create(
        item->getFilePath(), BVAudioBuffer::ChannelLayout::PerChannel, BVAudioBuffer::Use::OneShot,
        {.sampleRate = BVAudioBuffer::playingRate(*item, dezedod::Dzi::Audio::getNativeSampleRate()),
         .budget = _budget});
    {
        const std::lock_guard lock(_mutex);
        // Entered before the load starts, so that the completion finds it; `loaded` stays false
        // until then, so `play` passes it over.
        _samplers[item] = {.buffer = buffer, .loop = item->isLoop()};
    }
    // Unloading the item destroys the buffer, which drops this completion.
    buffer->loadAsync(_alive.guard([this, item, done, decoded = buffer.get()](bool read) {
        // `decoded` is a plain pointer, since a shared one held by the buffer's own completion
        // could keep the buffer alive.
        const bool ok = read && decoded->isLoaded();
        // The lock is released again before `done` runs, so `done` may play the item.
        finishLoad(item, ok);
        if (done) done(ok);
    }));
}

void BVDezedodSynthesizerImplementation::finishLoad(BVSynthItem* item, bool ok) {
    BVDebug::log(BV_TAG, "Load item result - " + std::to_string(ok), true);
    const std::lock_guard lock(_mutex);
    if (ok) {
        _samplers.at(item).loaded = true;
    } else {
        // With the entry gone, a later `loadItem` can try again.
        _samplers.erase(item);
    }
}

void BVDezedodSynthesizerImplementation::unloadItem(BVSynthItem* item) {
    BV_LOG_SCOPE();
    const std::lock_guard lock(_mutex);
    // Must come before the erase: a playing voice that still named the item would make `at` throw
    // in `applySettings`. The player shares the buffer, so the fade-out still has its samples.
    releaseVoice(item);
    _samplers.erase(item);
}

void BVDezedodSynthesizerImplementation::unloadAll() {
    BV_LOG_SCOPE();
    const std::lock_guard lock(_mutex);
    for (const auto& [item, sampler] : _samplers) releaseVoice(item);
    _samplers.clear();
}

bool BVDezedodSynthesizerImplementation::isLoaded(BVSynthItem* item) const {
    return samplerOf(item).loaded;
}

BVDezedodSynthesizerImplementation::Sampler BVDezedodSynthesizerImplementation::samplerOf(
    BVSynthItem* item) const {
    const std::lock_guard lock(_mutex);
    const auto found = _samplers.find(item);
    return found == _samplers.end() ? Sampler() : found->second;
}

void BVDezedodSynthesizerImplementation::setIsLooping(BVSynthItem* item, bool looping) {
    const std::lock_guard lock(_mutex);
    // Makes an entry, not loaded, if the item has none.
    _samplers[item].loop = looping;
    updateVoice(item);
}

void BVDezedodSynthesizerImplementation::setSpeed(float speed) {
    const std::lock_guard lock(_mutex);
    for (auto& [item, sampler] : _samplers) sampler.speed = speed;
    updateAllVoices();
}

void BVDezedodSynthesizerImplementation::setSpeed(BVSynthItem* item, float speed) {
    const std::lock_guard lock(_mutex);
    _samplers[item].speed = speed;
    updateVoice(item);
}

void BVDezedodSynthesizerImplementation::setVolume(float volume) {
    const std::lock_guard lock(_mutex);
    for (auto& [item, sampler] : _samplers) sampler.volume = volume;
    updateAllVoices();
}

void BVDezedodSynthesizerImplementation::setVolume(BVSynthItem* item, float volume) {
    const std::lock_guard lock(_mutex);
    _samplers[item].volume = volume;
    updateVoice(item);
}

bool BVDezedodSynthesizerImplementation::findAvailableVoice(int& index) const {
    return findIndex(_voices, index, [](const Voice& voice) { return !voice.player->isPlaying(); });
}

bool BVDezedodSynthesizerImplementation::findVoicePlayingItem(BVSynthItem* item, int& index) const {
    return findIndex(_voices, index,
                     [&](const Voice& voice) { return voice.item == item && voice.player->isPlaying(); });
}

void BVDezedodSynthesizerImplementation::releaseVoice(BVSynthItem* item) {
    int index = 0;
    if (!findVoicePlayingItem(item, index)) return;
    _voices[index].player->stop();
    // From here the voice only fades: later settings for the item pass it by, and a new hit does
    // not find it.
    _voices[index].item = nullptr;
}

void BVDezedodSynthesizerImplementation::applySettings(const Voice& voice) {
    const Sampler& sampler = _samplers.at(voice.item);
    voice.player->setVolume(sampler.volume);
    voice.player->setSpeed(sampler.speed);
    voice.player->setLoop(sampler.loop);
}

void BVDezedodSynthesizerImplementation::updateVoice(BVSynthItem* item) {
    if (int index = 0; findVoicePlayingItem(item, index)) applySettings(_voices[index]);
}

void BVDezedodSynthesizerImplementation::updateAllVoices() {
    for (const Voice& voice : _voices) {
        // A voice that played to its end keeps its item, whose entry may be gone by now, so
        // `isPlaying` is asked before `at` looks it up.
        if (voice.item && voice.player->isPlaying()) applySettings(voice);
    }
}
