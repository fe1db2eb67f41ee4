/*
 * Turns audio files into sample buffers, on the calling thread or off it, and reports failure as a
 * pair of nulls instead of an exception when memory runs out during decoding. Every load goes
 * through decodeFile, which opens a reader, lets decode apply the limits for the use, and then
 * arranges the samples in the wanted layout. Asynchronous loads differ in where that runs: the IO
 * queue for a lone one-shot, the kit's budget queue for one that shares a budget, and a separate
 * thread for a whole file. Their results are handed over only if the owning buffer still exists.
 */
#include "brenlib/Audio/BVAudioLoader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <optional>
#include <thread>

#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/AsyncTaskPool.h"

namespace {

using SampleBuffer = BVAudioBuffer::SampleBuffer;

// What a load passes to its completion: both pointers are set on success and both are null on
// failure.
struct Decoded {
    std::unique_ptr<SampleBuffer> samples;
    std::unique_ptr<juce::AudioFormatReader> reader;
};

Decoded decodeFile(const std::string& path, BVAudioBuffer::ChannelLayout layout, BVAudioBuffer::Use use,
                   const BVAudioBuffer::Target& target) {
    std::unique_ptr<juce::AudioFormatReader> reader = BVJuceHelper::createReaderFor(path);
    if (!reader) return {};
    std::optional<BVDecodedAudio> decoded = BVAudioLoader::decode(*reader, use, path, target);
    if (!decoded) return {};
    try {
        auto samples = std::make_unique<SampleBuffer>(std::move(*decoded));
        // Interleaving allocates a second full copy of the samples, so memory can run out here
        // even after decode has succeeded; decode's own handler does not cover this step.
        samples->setChannelLayout(layout);
        return {std::move(samples), std::move(reader)};
    } catch (const std::bad_alloc&) {
        BVDebug::log(BV_TAG, "no room to decode: " + path, true);
        return {};
    }
}

/// What decoding the one-shot sample at `path` for `target` would take of its budget, were its header
/// honest; a header may claim more than its file holds.
BVSoundBudget::Claim claimOf(const std::string& path, const BVAudioBuffer::Target& target) {
    const std::unique_ptr<juce::AudioFormatReader> reader = BVJuceHelper::createReaderFor(path);
    if (!reader) return {};
    const double rate = target.sampleRate > 0 ? target.sampleRate : reader->sampleRate;
    // 132300 frames at 44100 Hz, played at 48000, become 144000 frames. The cap below is 60 *
    // 48000 = 2880000 frames, so a longer file claims no more than its cut would take.
    const double converted =
        std::ceil(static_cast<double>(reader->lengthInSamples) * rate / reader->sampleRate);
    const double frames = std::min(converted, BVAudioBuffer::kLongestOneShotSeconds * rate);
    // A decode holds a frame beyond the most, which tells whether the file goes on, one that rounding may
    // give, and the spare ones.
    constexpr std::size_t kExtraFrames = 2 + BVDecodedAudio::kSpareFrames;
    // A stereo frame takes 2 * 4 = 8 bytes, which at 48000 Hz makes 384000 bytes per second.
    // Further channels are not counted, as a buffer keeps two at most.
    const std::size_t bytesPerFrame = std::min(reader->numChannels, 2u) * sizeof(float);
    return {.bytes = (static_cast<std::size_t>(frames) + kExtraFrames) * bytesPerFrame,
            .bytesPerSecond = rate * static_cast<double>(bytesPerFrame)};
}

}  // namespace

std::optional<BVDecodedAudio> BVAudioLoader::decode(juce::AudioFormatReader& reader, Use use,
                                                    const std::string& path, const Target& target) {
    // A whole file gets just the frame limit: no conversion of its rate and no budget, even if the
    // target names them.
    BVDecodeLimits limits{.mostFrames = BVAudioBuffer::kMaxFrames};
    if (use == Use::OneShot) {
        // The limit counts frames after conversion, so it follows the output rate: 2880000 at
        // 48000 Hz, or 2646000 for a 44100 Hz file that keeps its rate.
        const double rate = target.sampleRate > 0 ? target.sampleRate : reader.sampleRate;
        limits = {.mostFrames = static_cast<int>(BVAudioBuffer::kLongestOneShotSeconds * rate),
                  .sampleRate = target.sampleRate,
                  .budget = target.budget};
    }
    try {
        BVDecodedAudio decoded = BVJuceHelper::decode(reader, limits);
        if (decoded.overBudget) {
            // At 48000 Hz, 479 frames are dropped and 480 are kept.
            const bool nothing = decoded.frames() < kShortestCutSeconds * decoded.sampleRate;
            BVDebug::log(BV_TAG, (nothing ? "no room left in the kit for: " : "cut to fit the kit: ") + path,
                         true);
            if (nothing) return std::nullopt;
        }
        if (!decoded.cut) return decoded;
        // Reaching the limit means that the file goes on. A track without its end counts as a
        // failure, while a one-shot is kept as cut.
        if (use == Use::WholeFile) return std::nullopt;
        const int seconds = static_cast<int>(BVAudioBuffer::kLongestOneShotSeconds);
        BVDebug::log(BV_TAG, "cut to " + std::to_string(seconds) + " s: " + path, true);
        return decoded;
    } catch (const std::bad_alloc&) {
        // The one file that does not fit must not end the app.
        BVDebug::log(BV_TAG, "no room to decode: " + path, true);
        return std::nullopt;
    }
}

void BVAudioLoader::queueForKit(const std::string& path, const Target& target,
                                std::function<void(BVSoundBudget::Pad&)> decode,
                                std::function<void()> completion) {
    // target.budget must not be null. Path and target are captured by copy, because the claim may
    // be worked out after this call has returned.
    target.budget->queue([path, target] { return claimOf(path, target); }, std::move(decode),
                         std::move(completion));
}

void BVAudioLoader::loadBufferSync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                   const Completion& done, Use use, const Target& target) {
    Decoded decoded = decodeFile(path, layout, use, target);
    // Called on failure too, with two nulls, so the caller can end its loading state.
    done(std::move(decoded.samples), std::move(decoded.reader));
}

void BVAudioLoader::loadBufferAsync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                    const std::weak_ptr<BVAudioBuffer>& owner, const Completion& done,
                                    Use use, const Target& target) {
    if (use == Use::OneShot) {
        // The job fills this holder and the completion empties it. It is shared because both
        // closures need it, and because a closure that held the unique pointers directly could not
        // be copied into a std::function.
        auto decoded = std::make_shared<Decoded>();
        auto completion = [decoded, owner, done] {
            if (owner.lock() && done) done(std::move(decoded->samples), std::move(decoded->reader));
        };
        if (!target.budget) {
            engine::AsyncTaskPool::shared().enqueue(
                engine::AsyncTaskPool::Queue::IO,
                [decoded, path, layout, use, target] { *decoded = decodeFile(path, layout, use, target); },
                std::move(completion));
            return;
        }
        // The sample is decoded against the budget that its pad is given, not the kit's whole one,
        // so the target is copied and its budget exchanged. The check for the owner comes before
        // pad.start(), and leaves the holder empty.
        queueForKit(
            path, target,
            [decoded, path, layout, use, target, owner](BVSoundBudget::Pad& pad) {
                // A sample unloaded while it waited takes no part of its kit's budget.
                if (owner.expired()) return;
                Target forPad = target;
                forPad.budget = pad.start();
                *decoded = decodeFile(path, layout, use, forPad);
            },
            std::move(completion));
        return;
    }
    // `done = done` makes a non-const copy. A plain capture of the const reference would be const,
    // and the std::move below would silently copy it. The thread is detached, so it must own all
    // that it uses.
    std::thread([path, layout, owner, done = done, use, target]() mutable {
        auto decoded = std::make_shared<Decoded>(decodeFile(path, layout, use, target));
        // Moved, so that what `done` holds is never released on this thread.
        BVCocosThread::invoke("bv_audio_buffer_load_completion",
                              [owner, decoded = std::move(decoded), done = std::move(done)] {
                                  // Keeps the buffer alive until `done` returns, as `done` may
                                  // hold a bare pointer to it.
                                  const std::shared_ptr<BVAudioBuffer> buffer = owner.lock();
                                  if (buffer && done)
                                      done(std::move(decoded->samples), std::move(decoded->reader));
                              });
    }).detach();
}
