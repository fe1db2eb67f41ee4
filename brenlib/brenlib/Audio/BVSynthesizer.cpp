/*
 * Forwards each call to the back end's sampler, which the engine's events create and destroy, and
 * does without it while there is none. What must outlast a sampler is kept here: the items to load
 * again, and the item last played in each choke group. The mutex keeps a sampler from being
 * swapped out under a play or stop on another thread.
 */
#include "brenlib/Audio/BVSynthesizer.h"

#include <utility>
#include <vector>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVSynthesizerImplementation.h"
#include "brenlib/Misc/BVDebug.h"

namespace {

/// The speed and the volume of an item as loaded.
constexpr float kUnchanged = 1.0f;

}  // namespace

BVSynthesizer::BVSynthesizer() : _subscription(BVApplication::shared()->getAudioEngine()->getEventBus()) {
    _subscription.listen<BVAudioEngine::EventCreateImplementation>([this](auto&) { createImplementation(); });
    _subscription.listen<BVAudioEngine::EventDestroyImplementation>(
        [this](auto&) { destroyImplementation(); });
    createImplementation();
}

BVSynthesizer::~BVSynthesizer() {
    BV_LOG_SCOPE();
    if (_implementation) _implementation->unloadAll();
}

void BVSynthesizer::createImplementation() {
    BVAudioEngine* audioEngine = BVApplication::shared()->getAudioEngine();
    replaceImplementation(audioEngine->createSynthesizerImplementation());
    std::vector<BVSynthItem*> items;
    // Copied first, since a load that fails erases its item from the map, which would upset a loop
    // over it.
    for (const auto& [item, load] : _loadedItems) items.push_back(item);
    for (BVSynthItem* item : items) {
        // Counted before the load begins, because loadItem may answer at once, as it does without
        // a sampler.
        audioEngine->incrementPendingImplementationCounter();
        loadItem(item, [audioEngine](bool) { audioEngine->decrementPendingImplementationCounter(); });
    }
}

void BVSynthesizer::destroyImplementation() {
    replaceImplementation(nullptr);
}

void BVSynthesizer::replaceImplementation(std::unique_ptr<BVSynthesizerImplementation> implementation) {
    const std::lock_guard lock(_playMutex);
    // The parameter now owns the old sampler and outlives the lock, so play and stop never wait
    // for its destruction.
    _implementation.swap(implementation);
}

void BVSynthesizer::loadItem(BVSynthItem* item, const std::function<void(bool)>& done) {
    if (!_implementation) {
        if (done) done(false);
        return;
    }
    const std::uint64_t load = ++_loadsBegun;
    _loadedItems[item] = load;
    // The back end is ours, and drops its completions when it goes.
    _implementation->loadItem(item, [this, item, done, load](bool ok) {
        // If load 1 of an item fails after load 2 of it has begun, the map holds 2 and the item
        // stays; had it been unloaded meanwhile, nothing is found.
        if (const auto latest = _loadedItems.find(item);
            !ok && latest != _loadedItems.end() && latest->second == load)
            _loadedItems.erase(latest);
        if (done) done(ok);
    });
}

void BVSynthesizer::unloadItem(BVSynthItem* item) {
    // Takes the mutex itself, which is not recursive, so it must not be held here.
    stop(item);
    _loadedItems.erase(item);
    if (_implementation) _implementation->unloadItem(item);
}

void BVSynthesizer::unloadAllSounds() {
    _loadedItems.clear();
    const std::lock_guard lock(_playMutex);
    // The caller may free the items now, which the groups must not remember.
    _lastPlayedInGroup.clear();
    if (_implementation) _implementation->unloadAll();
}

bool BVSynthesizer::isLoaded(BVSynthItem* item) const {
    return _implementation && _implementation->isLoaded(item);
}

void BVSynthesizer::play(BVSynthItem* item) {
    const std::lock_guard lock(_playMutex);
    if (!_implementation) return;
    _implementation->play(item);
    if (!item->shouldHandleGroup()) return;
    // The first play in a group finds null. Playing A, then B, stores B and stops A; playing B
    // again must not stop what has just started. The sampler is called directly because our own
    // stop would lock the mutex twice.
    BVSynthItem* previous = std::exchange(_lastPlayedInGroup[item->getGroup()], item);
    if (previous && previous != item) _implementation->stop(previous);
}

void BVSynthesizer::stop(BVSynthItem* item) {
    const std::lock_guard lock(_playMutex);
    if (_implementation) _implementation->stop(item);
}

void BVSynthesizer::setIsLooping(BVSynthItem* item, bool looping) {
    if (_implementation) _implementation->setIsLooping(item, looping);
}

bool BVSynthesizer::getIsLooping(BVSynthItem* item) const {
    return _implementation ? _implementation->getIsLooping(item) : item->isLoop();
}

// Held by the sampler alone: createImplementation does not pass it on to the next one.
void BVSynthesizer::setSpeed(float speed) {
    if (_implementation) _implementation->setSpeed(speed);
}

void BVSynthesizer::setSpeed(BVSynthItem* item, float speed) {
    if (_implementation) _implementation->setSpeed(item, speed);
}

float BVSynthesizer::getSpeed(BVSynthItem* item) const {
    return _implementation ? _implementation->getSpeed(item) : kUnchanged;
}

void BVSynthesizer::setVolume(float volume) {
    if (_implementation) _implementation->setVolume(volume);
}

void BVSynthesizer::setVolume(BVSynthItem* item, float volume) {
    if (_implementation) _implementation->setVolume(item, volume);
}

float BVSynthesizer::getVolume(BVSynthItem* item) const {
    return _implementation ? _implementation->getVolume(item) : kUnchanged;
}
