#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVJuceHelper.h"

/// Decodes whole files, into as much memory as they really fill, whatever their headers claim.
class BVAudioLoader {
public:
    /// Gets two nulls when the file cannot be read, or is too long to hold in memory.
    using Completion = std::function<void(std::unique_ptr<BVAudioBuffer::SampleBuffer>,
                                          std::unique_ptr<juce::AudioFormatReader>)>;
    using Use = BVAudioBuffer::Use;

    /// All of what `reader` holds, for `use`: a one-shot sample that goes on is cut, with a log line that
    /// names `path`. None when a whole file is too long, or there is no room for it.
    static std::optional<BVDecodedAudio> decode(juce::AudioFormatReader& reader, Use use,
                                                const std::string& path);

    /// Decodes and calls `done` on the calling thread.
    static void loadBufferSync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                               const Completion& done, Use use = Use::WholeFile);

    /// Decodes on a thread of its own, and calls `done` on the engine thread if `owner` still exists.
    static void loadBufferAsync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                const std::weak_ptr<BVAudioBuffer>& owner, const Completion& done,
                                Use use = Use::WholeFile);
};
