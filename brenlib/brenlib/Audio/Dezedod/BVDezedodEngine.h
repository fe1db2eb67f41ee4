#pragma once

#include <atomic>
#include <mutex>

#include "brenlib/Audio/BVAudioEngineImplementation.h"
#include "engine/Subscription.h"

/// The back end on the Dezedod kit. The kit is one for the process: call `shutDown` before destroying this.
class BVDezedodEngine final : public BVAudioEngineImplementation {
public:
    void initialize() override;
    void pause() override;
    void resume() override;
    void shutDown() override;
    void update(float deltaSeconds);

    /// The kit mixes in stereo whatever the device, and has neither inputs nor a meter.
    int activeInputChannels() override { return 0; }
    int activeOutputChannels() override;
    void setInputChannels(int) override {}
    float getOutputLevel() override { return 0; }
    void setUseOutputLevelMeter(bool) override {}

    double getDeviceSampleRate() override;
    /// That of the latest block; 0 before the first.
    int getAudioBufferSize() override { return _lastBlockSize; }

    /// `callback` gets a copy of the mix, at most 512 frames at a time.
    void setAudioIOCallback(IOCallback callback) override;

    std::unique_ptr<BVSynthesizerImplementation> createSynthesizerImplementation() override;
    std::unique_ptr<BVPlayerImplementation> createStreamedPlayerImplementation(const std::string& path,
                                                                               int mostFrames) override;
    std::unique_ptr<BVPlayerImplementation> createMemoryPlayerImplementation(
        const std::string& path, const std::function<void(bool)>& loaded) override;

private:
    /// Render thread.
    void tap(const float* block, int frames, int channels);

    IOCallback _outputCallback;
    std::mutex _callbackMutex;
    std::atomic<int> _lastBlockSize = 0;
    engine::Subscription _update;
};
