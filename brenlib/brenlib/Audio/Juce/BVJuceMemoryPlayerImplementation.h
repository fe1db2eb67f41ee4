#pragma once

#include <string>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/Juce/BVJucePlayerImplementation.h"
#include "engine/Lifetime.h"

class BVMemoryAudioSource;

/// Plays a file from memory. It has no chain until the file is decoded, and never gets one if that fails.
class BVJuceMemoryPlayerImplementation final : public BVJucePlayerImplementation {
public:
    BVJuceMemoryPlayerImplementation(BVJuceEngine* engine, const std::string& path,
                                     const std::function<void(bool)>& loaded);
    ~BVJuceMemoryPlayerImplementation() override;

    double getSourceSampleRate() override { return _buffer->getSampleRate(); }
    std::shared_ptr<BVAudioBuffer> getAudioBuffer() override { return _buffer; }
    void audioBufferDidChange() override;

private:
    bool isPlayerReady() const override { return _buffer->isLoaded(); }
    std::unique_ptr<juce::PositionableAudioSource> createSource() override;

    std::shared_ptr<BVAudioBuffer> _buffer;
    /// What the source reads; it outlives any change to the buffer.
    std::shared_ptr<const BVAudioBuffer::SampleBuffer> _samples;
    /// Owned by the chain.
    BVMemoryAudioSource* _memorySource = nullptr;
    engine::Lifetime _alive;
};
