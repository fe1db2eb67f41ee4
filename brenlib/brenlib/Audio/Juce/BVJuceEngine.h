#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <mutex>

#include "brenlib/Audio/BVAudioEngineImplementation.h"

/// The back end on JUCE. Samplers and players are callbacks of its device manager, which mixes them;
/// pausing closes the device and leaves them registered.
class BVJuceEngine final : public BVAudioEngineImplementation, public juce::AudioDeviceManager {
public:
    ~BVJuceEngine() override;

    void initialize() override;
    /// Closes the device and opens the default one with these channels, as far as it has them.
    void reinitialize(int numInputs, int numOutputs);
    void setInputChannels(int count) override;
    void pause() override;
    void resume() override;
    void shutDown() override;

    /// Bit masks; 0 while the device is closed.
    int activeInputChannels() override;
    int activeOutputChannels() override;
    /// These two keep their values while the device is closed.
    double getDeviceSampleRate() override;
    int getAudioBufferSize() override;

    /// A level is 0 unless its meter is in use.
    void setUseInputLevelMeter(bool use);
    void setUseOutputLevelMeter(bool use) override;
    float getInputLevel();
    float getOutputLevel() override;

    void setAudioIOCallback(IOCallback callback) override;

    std::unique_ptr<BVSynthesizerImplementation> createSynthesizerImplementation() override;
    std::unique_ptr<BVPlayerImplementation> createStreamedPlayerImplementation(const std::string& path,
                                                                               int mostFrames) override;
    std::unique_ptr<BVPlayerImplementation> createMemoryPlayerImplementation(
        const std::string& path, const std::function<void(bool)>& loaded) override;

private:
    void createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types) override;
    /// The last step of every block, after the manager has mixed it. Audio thread.
    void audioDeviceIOCallbackInt(const float** inputs, int numInputs, float** outputs, int numOutputs,
                                  int numSamples);

    LevelMeter::Ptr _inputLevelMeter;
    LevelMeter::Ptr _outputLevelMeter;
    IOCallback _tap;
    std::mutex _tapMutex;
};
