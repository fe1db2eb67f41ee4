#pragma once

#include <functional>
#include <memory>
#include <string>

class BVPlayerImplementation;
class BVSynthesizerImplementation;

/// An audio back end. Engine thread only. What its factories make must be destroyed before it is.
class BVAudioEngineImplementation {
public:
    using IOCallback = std::function<void(const float** inputs, int numInputs, float** outputs,
                                          int numOutputs, int numSamples)>;

    virtual ~BVAudioEngineImplementation() = default;

    /// A count or a bit mask, as the back end has it: either way 1 is mono, and 2 or more is stereo.
    virtual int activeInputChannels() = 0;
    virtual int activeOutputChannels() = 0;
    virtual void setInputChannels(int count) = 0;
    virtual double getDeviceSampleRate() = 0;
    /// Frames in a device block.
    virtual int getAudioBufferSize() = 0;
    virtual float getOutputLevel() = 0;
    virtual void setUseOutputLevelMeter(bool use) = 0;

    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void shutDown() = 0;
    virtual void initialize() = 0;

    /// `callback` gets the finished mix, on the audio thread.
    virtual void setAudioIOCallback(IOCallback callback) = 0;

    virtual std::unique_ptr<BVSynthesizerImplementation> createSynthesizerImplementation() = 0;
    /// Plays no more than the first `mostFrames` of the file, whatever it claims.
    virtual std::unique_ptr<BVPlayerImplementation> createStreamedPlayerImplementation(
        const std::string& path, int mostFrames) = 0;
    /// `loaded` is told later whether the file was decoded, unless the player is gone by then.
    virtual std::unique_ptr<BVPlayerImplementation> createMemoryPlayerImplementation(
        const std::string& path, const std::function<void(bool)>& loaded) = 0;
};
