/*
 * Loads one sample per pad into a synthesizer and plays them by pad name. Loading is asynchronous:
 * each answer comes back through a guard of _loading, and destroyInstruments revokes that guard so
 * that answers for an old kit are dropped. _items owns the sounds, while _sounds only points into
 * it for lookup by name.
 */
#include "Audio/TBXPadsInstrument.h"

#include <numbers>

#include "Components/Drums/TBXItemComponent.h"
#include "brenlib/Audio/BVSynthesizer.h"
#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

constexpr const char* kTag = "PadsInstrument";
constexpr int kPage = 1;

struct VolumeKey {
    float storedVolume;
    float inWeight;
    float outWeight;
    float gain;
};
// A stored volume of 0.75 gives a gain of 0.5, 1 gives 1 and 2 gives 5; the weights shape the
// curve between these keys.
constexpr VolumeKey kVolumeKeys[] = {{0, 0, 1, 0}, {0.75f, 1, 0, 0.5f}, {1, 1, 1, 1}, {2, 1, 0, 5}};

}  // namespace

PadsInstrument::PadsInstrument() {
    BV_LOG_SCOPE();
    for (const VolumeKey& key : kVolumeKeys) {
        _volumeCurve.addKeyframe(key.storedVolume, std::numbers::pi_v<float>, key.inWeight, 0, key.outWeight,
                                 key.gain);
    }
}

PadsInstrument::~PadsInstrument() {
    BV_LOG_SCOPE();
    destroyInstruments();
}

bool PadsInstrument::init(const engine::Vector<Pad>& pads, std::function<void()> answered) {
    BV_LOG_SCOPE();
    if (pads.empty()) return false;

    _answered = std::move(answered);
    if (_synthesizer) destroyInstruments();
    // The synthesizer goes before the items, because it still holds pointers to them.
    _synthesizer.reset();
    _items.clear();
    _answeredCount = 0;

    const int total = static_cast<int>(pads.size());
    loadPads(pads, [this, total](bool ok) {
        // Copied first: either callback may load another kit.
        const auto lastAnswer = ++_answeredCount == total ? _answered : nullptr;
        // If onLoaded replaces the kit, destroyInstruments revokes this guard and the old kit's
        // callback no longer runs.
        const auto finish = _loading.guard([&] {
            if (lastAnswer) lastAnswer();
        });
        addItemsLoaded(ok, total);
        finish();
    });
    return true;
}

bool PadsInstrument::init(const std::vector<ItemComponent*>& items) {
    BV_LOG_SCOPE();
    engine::Vector<Pad> pads;
    for (const ItemComponent* item : items) {
        if (item && item->getPad()) pads.push_back(item->getPad());
    }
    if (pads.empty()) return false;

    // The synthesizer is kept here, so the earlier items stay in _items as well; only the names
    // and the load count start afresh.
    if (_synthesizer) destroyInstruments();
    loadPads(pads, [this, total = static_cast<int>(pads.size())](bool ok) { addItemsLoaded(ok, total); });
    return true;
}

void PadsInstrument::loadPads(const engine::Vector<Pad>& pads, const std::function<void(bool)>& onAnswer) {
    if (!_synthesizer) _synthesizer = std::make_unique<BVSynthesizer>();
    int note = 0;
    for (const Pad* pad : pads) {
        // Notes count up from 1 in pad order, so each sample in the kit gets its own.
        _items.push_back(
            std::make_unique<BVSynthItem>(pad->getFilePath(), ++note, kPage, pad->getGroup(), false));
        // If two pads share a name, both samples load but only the later one can be reached.
        _sounds[pad->getName()] = _items.back().get();
        _synthesizer->loadItem(_items.back().get(), _loading.guard(onAnswer));
    }
}

void PadsInstrument::destroyInstruments() {
    BV_LOG_SCOPE();
    if (!_synthesizer) return;
    // Revoked before the count is reset, so that a late answer cannot count towards the next kit.
    _loading.revoke();
    _synthesizer->unloadAllSounds();
    _sounds.clear();
    _loadedCount = 0;
}

void PadsInstrument::addItemsLoaded(bool ok, int total) {
    if (ok) ++_loadedCount;
    if (_loadedCount >= total && onLoaded) onLoaded();
}

BVSynthItem* PadsInstrument::findSound(const std::string& padName) const {
    const auto found = _sounds.find(padName);
    return found == _sounds.end() ? nullptr : found->second;
}

void PadsInstrument::play(const std::string& padName) {
    BVSynthItem* sound = findSound(padName);
    if (!sound) return;
    _synthesizer->setSpeed(1);
    _synthesizer->play(sound);
}

void PadsInstrument::stopAll() {
    // Entries exist only after loadPads has made the synthesizer, so with no kit loaded the loop
    // is empty and the null pointer is not touched.
    for (const auto& [name, sound] : _sounds) _synthesizer->stop(sound);
}

void PadsInstrument::setInstrumentVolume(const std::string& padName, float storedVolume) {
    const float gain = _volumeCurve.evaluate(storedVolume);
    BVDebug::log(kTag, "Volume: " + std::to_string(storedVolume) + " is: " + std::to_string(gain));
    if (BVSynthItem* sound = findSound(padName)) _synthesizer->setVolume(sound, gain);
}

// Bypasses the curve: 0.75 is a gain of 0.75 here, but becomes 0.5 in setInstrumentVolume.
void PadsInstrument::setAllInstrumentsVolume(float gain) {
    BVCrashAnalytics::shared()->log(kTag, "Setting volume to: " + std::to_string(gain));
    for (const auto& [name, sound] : _sounds) _synthesizer->setVolume(sound, gain);
}

void PadsInstrument::setInstrumentLoop(const std::string& padName, bool loop) {
    if (BVSynthItem* sound = findSound(padName)) _synthesizer->setIsLooping(sound, loop);
}

}  // namespace tbx
