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
    /// a whole file is too long, when the budget has no room left for even `kShortestCutSeconds` of a
    /// sample, or when memory has none.
    static std::optional<BVDecodedAudio> decode(juce::AudioFormatReader& reader, Use use,
                                                const std::string& path, const Target& target = {});

    /// A sample cut to fit its kit that would be shorter is a click, not a hit, and is left out.
    static constexpr double kShortestCutSeconds = 0.01;

    /// Queues `decode` of the one-shot sample at `path` as a pad of the kit of `target.budget`, as
    /// `BVSoundBudget::queue` does: to decode the sample within its fair part of the kit's budget, `decode`
    /// takes `target` with the budget that `Pad::start` gives. Engine thread.
    static void queueForKit(const std::string& path, const Target& target,
                            std::function<void(BVSoundBudget::Pad&)> decode,
                            std::function<void()> completion);

    /// Decodes and calls `done` on the calling thread.
    static void loadBufferSync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                               const Completion& done, Use use = Use::WholeFile, const Target& target = {});

    /// Decodes off the engine thread, and calls `done` on the engine thread if `owner` still exists.
    /// One-shot samples are decoded on the queue of short reads, or side by side on the queue of decodes
    /// when they share a kit's budget, as `queueForKit` shares it; a whole file has a thread of its own,
    /// so that a track never holds up a kit.
    static void loadBufferAsync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                const std::weak_ptr<BVAudioBuffer>& owner, const Completion& done,
                                Use use = Use::WholeFile, const Target& target = {});
};
