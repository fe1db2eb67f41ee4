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
    using Target = BVAudioBuffer::Target;

    /// All of what `reader` holds, for `use`: a one-shot sample is decoded at the target's rate, and one
    /// that goes on past a minute or past its budget is cut, with a log line that names `path`. None when
    /// a whole file is too long, when the budget has no room left for even the start of a sample, or when
    /// memory has none.
    static std::optional<BVDecodedAudio> decode(juce::AudioFormatReader& reader, Use use,
                                                const std::string& path, const Target& target = {});

    /// Decodes and calls `done` on the calling thread.
    static void loadBufferSync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                               const Completion& done, Use use = Use::WholeFile, const Target& target = {});

    /// Decodes off the engine thread, and calls `done` on the engine thread if `owner` still exists.
    /// One-shot samples are decoded one after another, on the queue of short reads, so that a kit's never
    /// add up in memory; a whole file has a thread of its own, so that a track never holds up a kit.
    static void loadBufferAsync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                const std::weak_ptr<BVAudioBuffer>& owner, const Completion& done,
                                Use use = Use::WholeFile, const Target& target = {});
};
