/*
 * Opens and closes the audio device for the samplers and players registered with the JUCE manager,
 * and passes each mixed block to one optional tap. A change of channels goes through
 * `reinitialize`; `pause` and `resume` close and reopen the device. The tap runs on the audio
 * thread under a mutex shared with its setter.
 */
#include "brenlib/Audio/Juce/BVJuceEngine.h"

#include "brenlib/Audio/BVAudioManager.h"
#include "brenlib/Audio/Juce/BVJuceMemoryPlayerImplementation.h"
#include "brenlib/Audio/Juce/BVJuceStreamedPlayerImplementation.h"
#include "brenlib/Audio/Juce/BVJuceSynthesizerImplementation.h"
#include "brenlib/Misc/BVDebug.h"
#include "juce/OutputDeviceType.h"

namespace {

constexpr int kOutputChannels = 2;

float levelOf(const juce::AudioDeviceManager::LevelMeter::Ptr& meter) {
    return meter ? static_cast<float>(meter->getCurrentLevel()) : 0.0f;
}

}  // namespace

BVJuceEngine::~BVJuceEngine() {
    // The manager would close it too, but only once our tap is gone.
    closeAudioDevice();
}

void BVJuceEngine::createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types) {
    // The only type on offer, since the base version is not called; the array owns it. Its blocks
    // carry output alone, so the tap gets null and 0 for inputs.
    types.add(new audio_output::DeviceType([this](float* const* channels, int channelCount, int frames) {
        audioDeviceIOCallbackInt(nullptr, 0, const_cast<float**>(channels), channelCount, frames);
    }));
}

void BVJuceEngine::initialize() {
    // Creates JUCE's message manager if there is none yet, which makes the calling thread its
    // message thread.
    juce::MessageManager::getInstance();
    reinitialize(0, kOutputChannels);
}

void BVJuceEngine::reinitialize(int numInputs, int numOutputs) {
    BV_LOG_SCOPE();
    closeAudioDevice();
    initialise(numInputs, numOutputs, nullptr, true);
    if (getAudioDeviceSetup().inputChannels.isZero()) BVAudioManager::shared()->updateSilentPlaying();
}

void BVJuceEngine::setInputChannels(int count) {
    BV_LOG_SCOPE();
    // Compares counts, not masks: with inputs 0b11, a request for 2 returns here and the device
    // stays open.
    if (getAudioDeviceSetup().inputChannels.countNumberOfSetBits() == count) return;
    BVDebug::log(BV_TAG, "Setting input levels: " + std::to_string(count), true);
    reinitialize(count, kOutputChannels);
}

void BVJuceEngine::pause() {
    BV_LOG_SCOPE();
    closeAudioDevice();
}

void BVJuceEngine::resume() {
    BV_LOG_SCOPE();
    restartLastAudioDevice();
}

void BVJuceEngine::shutDown() {
    BV_LOG_SCOPE();
    closeAudioDevice();
}

int BVJuceEngine::activeInputChannels() {
    const juce::AudioIODevice* device = getCurrentAudioDevice();
    return device ? device->getActiveInputChannels().toInteger() : 0;
}

int BVJuceEngine::activeOutputChannels() {
    const juce::AudioIODevice* device = getCurrentAudioDevice();
    // A stereo mask of 0b11 comes out as 3, not 2.
    return device ? device->getActiveOutputChannels().toInteger() : 0;
}

double BVJuceEngine::getDeviceSampleRate() {
    return getAudioDeviceSetup().sampleRate;
}

int BVJuceEngine::getAudioBufferSize() {
    return getAudioDeviceSetup().bufferSize;
}

void BVJuceEngine::setUseInputLevelMeter(bool use) {
    // JUCE measures a level only while someone holds its meter, so dropping the pointer ends that
    // work too.
    _inputLevelMeter = use ? getInputLevelGetter() : nullptr;
}

void BVJuceEngine::setUseOutputLevelMeter(bool use) {
    _outputLevelMeter = use ? getOutputLevelGetter() : nullptr;
}

float BVJuceEngine::getInputLevel() {
    return levelOf(_inputLevelMeter);
}

float BVJuceEngine::getOutputLevel() {
    return levelOf(_outputLevelMeter);
}

void BVJuceEngine::setAudioIOCallback(IOCallback callback) {
    const std::lock_guard lock(_tapMutex);
    // The old tap is destroyed with the parameter, after the lock is released, so freeing it holds
    // up no block. A tap must not call this itself: the mutex is not recursive.
    _tap.swap(callback);
}

void BVJuceEngine::audioDeviceIOCallbackInt(const float** inputs, int numInputs, float** outputs,
                                            int numOutputs, int numSamples) {
    const std::lock_guard lock(_tapMutex);
    if (_tap) _tap(inputs, numInputs, outputs, numOutputs, numSamples);
}

// The sampler unregisters through this pointer when it is destroyed, so the engine must outlive
// it; the same goes for the players below.
std::unique_ptr<BVSynthesizerImplementation> BVJuceEngine::createSynthesizerImplementation() {
    return std::make_unique<BVJuceSynthesizerImplementation>(this);
}

std::unique_ptr<BVPlayerImplementation> BVJuceEngine::createStreamedPlayerImplementation(
    const std::string& path, int mostFrames) {
    return std::make_unique<BVJuceStreamedPlayerImplementation>(this, path, mostFrames);
}

std::unique_ptr<BVPlayerImplementation> BVJuceEngine::createMemoryPlayerImplementation(
    const std::string& path, const std::function<void(bool)>& loaded) {
    return std::make_unique<BVJuceMemoryPlayerImplementation>(this, path, loaded);
}
