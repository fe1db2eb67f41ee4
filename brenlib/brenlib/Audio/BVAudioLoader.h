#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brenlib/Audio/BVAudioBuffer.h"

/// Decodes whole files.
class BVAudioLoader {
public:
    /// Gets two nulls when the file cannot be read, or is too long to hold in memory.
    using Completion = std::function<void(std::unique_ptr<BVAudioBuffer::SampleBuffer>,
                                          std::unique_ptr<juce::AudioFormatReader>)>;

    /// Decodes and calls `done` on the calling thread.
    static void loadBufferSync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                               const Completion& done);

    /// Decodes on a thread of its own, and calls `done` on the engine thread if `owner` still exists.
    static void loadBufferAsync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                const std::weak_ptr<BVAudioBuffer>& owner, const Completion& done);
};
