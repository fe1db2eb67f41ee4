/*
 * Owns the current audio back end and forwards calls to it, while an event bus that outlives back
 * ends tells listeners when to release and recreate what they got from it. Starting reads the
 * configuration, installs the back end, starts it and then announces it; shutting down announces
 * first and stops the back end afterwards. The output taps cross to the audio thread as an
 * immutable copy behind an atomic pointer, with a counter that tells when an old copy can be
 * freed.
 */
#include "brenlib/Audio/BVAudioEngine.h"

#include <algorithm>
#include <thread>

#include "brenlib/Audio/BVAudioEngineImplementation.h"
#include "brenlib/Audio/BVAudioManager.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"
#include "brenlib/Audio/BVPlayerImplementation.h"
#include "brenlib/Audio/BVSynthesizerImplementation.h"
#include "brenlib/Audio/Dezedod/BVDezedodEngine.h"
#include "brenlib/Audio/Juce/BVJuceEngine.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/EventBus.h"

namespace {

constexpr const char* kConfigPath = "config/audio.json";

std::unique_ptr<BVAudioEngineImplementation> makeBackEnd(const BVAudioEngine::AudioConfig& config) {
    if (config.engineName == "juce") return std::make_unique<BVJuceEngine>();
    return std::make_unique<BVDezedodEngine>();
}

}  // namespace

// Taps of equal priority have no guaranteed order among themselves, as this sort is not stable. A
// tap added twice is listed twice, and each removal takes out one entry.
void BVAudioEngine::AudioIOCallbackArray::addAudioIOCallback(BVBaseAudioIOCallback* tap) {
    push_back(tap);
    sort();
}

void BVAudioEngine::AudioIOCallbackArray::removeAudioIOCallback(BVBaseAudioIOCallback* tap) {
    if (const auto found = std::ranges::find(*this, tap); found != end()) erase(found);
}

void BVAudioEngine::AudioIOCallbackArray::sort() {
    std::ranges::sort(*this, {}, &BVBaseAudioIOCallback::getPriority);
}

BVAudioEngine::BVAudioEngine() = default;

BVAudioEngine::~BVAudioEngine() {
    shutDown();
}

void BVAudioEngine::initialize() {
    BV_LOG_SCOPE();
    loadConfiguration(kConfigPath);
    if (!_bus) _bus = std::make_shared<EventBus>();
    // Passes false because the start follows below; true would call initialize again without end.
    // The bus exists by now, so replacing a running back end can still announce its end.
    changeImplementation(makeBackEnd(_config), false);
    // BVJuceTimer needs it, whichever back end runs.
    juce::MessageManager::getInstance();
    _implementation->initialize();
    // A pause outlives the back end it was made on, so the new one has to be paused as well.
    if (_paused) _implementation->pause();
    // Posted last, so that listeners find a started back end when they ask it for new objects.
    _bus->post(EventCreateImplementation{});
}

void BVAudioEngine::loadConfiguration(const std::string& path) {
    BVJson::Document document;
    if (!BVJson::parseFile(path, document)) return;
    // {"config": {"engine": {"android": "juce"}}} selects JUCE.
    const BVJson::Value& engines = BVJson::getObject(BVJson::getObject(document, "config"), "engine");
    _config.engineName = BVJson::getString(engines, "android", _config.engineName);
}

void BVAudioEngine::changeImplementation(std::unique_ptr<BVAudioEngineImplementation> implementation,
                                         bool initialize) {
    // Has to come before the assignment, which destroys the old back end: listeners must first
    // release the objects it made.
    if (_implementation) shutDown();
    _implementation = std::move(implementation);
    // Set before the back end starts, so its first block already reaches the taps.
    _implementation->setAudioIOCallback(std::bind_front(&BVAudioEngine::audioDeviceIOCallback, this));
    if (initialize) this->initialize();
}

void BVAudioEngine::shutDown() {
    BV_LOG_SCOPE();
    if (!_implementation) return;
    if (_bus) _bus->post(EventDestroyImplementation{});
    // Reloads that were under way went with their back-end objects, and will never report.
    _pendingImplementationCounter = 0;
    // The object itself stays installed until another replaces it or the engine is destroyed.
    _implementation->shutDown();
}

void BVAudioEngine::pause() {
    BVDebug::log(BV_TAG, "BEGIN", true);
    if (_paused) return BVDebug::log(BV_TAG, "Audio engine is already paused - END", true);
    _paused = true;
    // The event goes out before the device stops, and resume does the reverse, so listeners to
    // either event act while the device runs. _paused is set ahead of both, and so already holds
    // its new value for them.
    if (_bus) _bus->post(EventAudioPause{});
    if (_implementation) _implementation->pause();
    BVAudioManager::shared()->updateSilentPlaying();
    BVDebug::log(BV_TAG, "END", true);
}

void BVAudioEngine::resume() {
    BVDebug::log(BV_TAG, "BEGIN", true);
    if (!_paused) return BVDebug::log(BV_TAG, "Audio engine is already running - END", true);
    _paused = false;
    if (_implementation) _implementation->resume();
    if (_bus) _bus->post(EventAudioResume{});
    BVAudioManager::shared()->updateSilentPlaying();
    BVDebug::log(BV_TAG, "END", true);
}

void BVAudioEngine::addAudioIOCallback(BVBaseAudioIOCallback* tap) {
    const std::lock_guard lock(_mutex);
    _taps.addAudioIOCallback(tap);
    publishTaps(std::make_unique<const AudioIOCallbackArray>(_taps));
}

void BVAudioEngine::removeAudioIOCallback(BVBaseAudioIOCallback* tap) {
    const std::lock_guard lock(_mutex);
    _taps.removeAudioIOCallback(tap);
    publishTaps(std::make_unique<const AudioIOCallbackArray>(_taps));
}

// Call with _mutex held. It must not be reached from inside a tap: that block keeps _tapping above
// 0, and the wait would never end.
void BVAudioEngine::publishTaps(std::unique_ptr<const AudioIOCallbackArray> taps) {
    // The store has to precede the wait. A block that raised _tapping earlier may hold the old
    // list, so the count must be seen at 0 before the assignment below frees that list.
    _liveTaps.store(taps.get());
    // A block that begins from now on reads the new list; one that is tapping may still read the old.
    while (_tapping.load() != 0) std::this_thread::yield();
    _publishedTaps = std::move(taps);
}

void BVAudioEngine::audioDeviceIOCallback(const float** inputs, int numInputs, float** outputs,
                                          int numOutputs, int numSamples) {
    // Counted before the list is read; the other way round, publishTaps could see 0 and free the
    // list between the two steps. Both use the default sequentially consistent order, which this
    // relies on.
    _tapping.fetch_add(1);
    if (const AudioIOCallbackArray* taps = _liveTaps.load()) {
        for (BVBaseAudioIOCallback* tap : *taps)
            tap->audioDeviceIOCallbackInt(inputs, numInputs, outputs, numOutputs, numSamples);
    }
    // Release order makes everything the taps did in this block visible to the thread that sees 0
    // and then frees the list or destroys a tap.
    _tapping.fetch_sub(1, std::memory_order_release);
}

void BVAudioEngine::setInputChannels(int count) {
    _implementation->setInputChannels(count);
}

int BVAudioEngine::activeInputChannels() {
    return _implementation->activeInputChannels();
}

int BVAudioEngine::activeOutputChannels() {
    return _implementation->activeOutputChannels();
}

double BVAudioEngine::getDeviceSampleRate() {
    return _implementation->getDeviceSampleRate();
}

int BVAudioEngine::getAudioBufferSize() {
    return _implementation->getAudioBufferSize();
}

float BVAudioEngine::getOutputLevel() {
    return _implementation->getOutputLevel();
}

void BVAudioEngine::setUseOutputLevelMeter(bool use) {
    _implementation->setUseOutputLevelMeter(use);
}

std::unique_ptr<BVSynthesizerImplementation> BVAudioEngine::createSynthesizerImplementation() {
    return _implementation->createSynthesizerImplementation();
}

std::unique_ptr<BVPlayerImplementation> BVAudioEngine::createStreamedPlayerImplementation(
    const std::string& path, int mostFrames) {
    return _implementation->createStreamedPlayerImplementation(path, mostFrames);
}

std::unique_ptr<BVPlayerImplementation> BVAudioEngine::createMemoryPlayerImplementation(
    const std::string& path, const std::function<void(bool)>& loaded) {
    return _implementation->createMemoryPlayerImplementation(path, loaded);
}

void BVAudioEngine::decrementPendingImplementationCounter() {
    // With two reloads pending, the first call leaves 1 and the second reaches 0 and runs the
    // callback. Each call needs its own increment: from 0 the count would go to -1, and
    // isImplementationReady() would turn false.
    if (--_pendingImplementationCounter == 0 && _implementationReadyCallback) _implementationReadyCallback();
}

void BVAudioEngine::setImplementationReadyCallback(std::function<void()> callback) {
    // Not run at once when nothing is pending; it waits for the next decrement that reaches 0.
    _implementationReadyCallback = std::move(callback);
}
