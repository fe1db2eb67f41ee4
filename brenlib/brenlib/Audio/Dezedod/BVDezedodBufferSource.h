#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "dezedod/AudioSource.h"

/// Reads a decoded buffer for the kit, through an envelope that keeps starts and stops from clicking.
/// Render thread only once a sound has it, except `prepareToPlay` and `prepareToStop`.
class BVDezedodBufferSource final : public dezedod::Dzi::AudioSource {
public:
    explicit BVDezedodBufferSource(const std::shared_ptr<BVAudioBuffer>& buffer) { setAudioBuffer(buffer); }

    /// Takes the samples that the buffer has now; one that is null or not loaded gives none.
    void setAudioBuffer(const std::shared_ptr<BVAudioBuffer>& buffer);

    /// Ask for the attack or the release, which the render thread begins before it next reads. Any thread.
    void prepareToPlay() { _request = Request::Attack; }
    void prepareToStop() { _request = Request::Release; }

    bool isInited() const override { return true; }
    bool isReady() const override { return _samples != nullptr; }
    bool isFailed() const override { return false; }
    const dezedod::Dzi::SampleInfo& getSampleInfo() const override { return _info; }
    int getNumBlocks() const override { return _info.blockCount; }

    int read(float* out, int frames) override;
    /// At the end of the release, or of the last pass.
    bool isDone() override;
    bool isReleasing() override;
    /// Back to the beginning, and to silence.
    void reset();

    void setBlockPos(int position) override { _blockPosition = position; }
    int getBlockPos() const override { return _blockPosition; }

    /// The loop points are only kept: a loop is always the whole buffer.
    void setLoop(int start, int end);
    void getLoop(int& start, int& end) const;
    void setLoopCount(int count) override { _info.loopCount = count; }
    int getLoopCount() const { return _info.loopCount; }
    /// Passes completed.
    int getCurrentLoop() const { return _currentLoop; }
    /// Makes this pass the last.
    void releaseLoop() { _loopReleased = true; }
    bool isLoopReleased() const { return _loopReleased; }
    bool isLooping() const { return !_loopReleased && _info.loopsAfter(_currentLoop); }

    /// Steps the envelope once for each of `count` interleaved frames.
    void applyEnvelopeToBuffer(float* frames, int channels, int count);

private:
    enum class Request { None, Attack, Release };

    void takeRequest();
    void wrapIfLooping();
    void copyFrames(float* out, int count) const;

    std::shared_ptr<const BVAudioBuffer::SampleBuffer> _samples;
    dezedod::Dzi::SampleInfo _info;
    std::atomic<Request> _request = Request::None;
    juce::ADSR _envelope;
    /// What the envelope does not tell: whether it has been released, and whether it rests at full level.
    bool _releasing = false;
    bool _sustaining = false;
    int _blockPosition = 0;
    int _currentLoop = 0;
    bool _loopReleased = false;
};
