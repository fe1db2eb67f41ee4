#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brenlib/Audio/BVSoundBudget.h"

namespace juce {
class AudioFormatReader;
}
struct BVDecodedAudio;
class BVSynthItem;

/// Where a one-shot sample plays. A whole file keeps its rate and has no budget.
struct BVSoundTarget {
    /// What the samples are converted to as they are decoded; 0 keeps the file's own.
    double sampleRate = 0;
    /// Of the kit that the sample belongs to; null for none.
    std::shared_ptr<BVSoundBudget> budget;
};

/// One audio file, decoded whole into float samples of at most two channels.
/// Engine thread only, except `isLoading`; other threads read through `shareSampleBuffer`.
class BVAudioBuffer : public std::enable_shared_from_this<BVAudioBuffer> {
public:
    enum class ChannelLayout { Interleaved = 0, PerChannel = 1 };

    static constexpr int kMaxChannels = 2;
    /// Half an hour at 48 kHz, or 700 MB in stereo. Longer files can only be streamed.
    static constexpr int kMaxFrames = 30 * 60 * 48000;
    /// A pad or a sound effect that goes on longer is cut here, which keeps a kit of them small.
    static constexpr double kLongestOneShotSeconds = 60;

    /// What a file is decoded for: a whole file fails when it is longer than `kMaxFrames`, a one-shot
    /// sample is cut to `kLongestOneShotSeconds`.
    enum class Use { WholeFile, OneShot };
    using Target = BVSoundTarget;

    /// The rate to decode an item at, for a sampler that plays at `outputRate`: that rate, so that a voice
    /// reads no more than it plays, except for a loop, which keeps the file's own (0), because converting
    /// its end apart from its start would leave a seam between them.
    static double playingRate(const BVSynthItem& item, double outputRate);

    class SampleBuffer {
    public:
        /// Silence; not loaded when either count is 0.
        SampleBuffer(int sampleCount, int channelCount, ChannelLayout layout);
        /// Takes the samples over, one block per channel, and their share of a budget; not loaded when there
        /// is no frame.
        explicit SampleBuffer(BVDecodedAudio&& decoded);

        int getSampleCount() const { return _sampleCount; }
        /// 0 for samples that were not decoded.
        double getSampleRate() const { return _sampleRate; }
        int getChannelCount() const { return _channelCount; }
        ChannelLayout getChannelLayout() const { return _layout; }
        bool isLoaded() const { return !_blocks[0].empty(); }

        /// Interleaved: block 0 holds every frame. Per channel: block n is channel n. Otherwise null.
        float* getBlock(int index) { return _blocks[index].empty() ? nullptr : _blocks[index].data(); }
        const float* getBlock(int index) const {
            return _blocks[index].empty() ? nullptr : _blocks[index].data();
        }

        /// One sample, in either layout.
        float& at(int frame, int channel) { return _blocks[blockOf(channel)][offsetOf(frame, channel)]; }
        float at(int frame, int channel) const { return _blocks[blockOf(channel)][offsetOf(frame, channel)]; }

        /// Rearranges the samples in place, so not while anything plays them.
        void setChannelLayout(ChannelLayout layout);
        /// The same counts and layout without the samples.
        SampleBuffer withoutSamples() const;

    private:
        int blockOf(int channel) const { return _layout == ChannelLayout::Interleaved ? 0 : channel; }
        int offsetOf(int frame, int channel) const {
            return _layout == ChannelLayout::Interleaved ? frame * _channelCount + channel : frame;
        }

        int _sampleCount;
        int _channelCount;
        ChannelLayout _layout;
        double _sampleRate = 0;
        std::array<std::vector<float>, kMaxChannels> _blocks;
        BVSoundBudget::Share _share;
    };

    /// Not loaded yet.
    static std::shared_ptr<BVAudioBuffer> create(const std::string& path, ChannelLayout layout,
                                                 Use use = Use::WholeFile, Target target = {});
    ~BVAudioBuffer();

    /// Decodes off the engine thread, as `BVAudioLoader::loadBufferAsync` does. `done` may be empty, and is
    /// dropped if we are gone by then.
    /// A file without samples is read successfully, but leaves the buffer unloaded.
    void loadAsync(const std::function<void(bool)>& done);
    /// Decodes on the calling thread, and tells whether the buffer is loaded.
    bool loadSync();
    /// Lets go of the samples; counts, layout and rate stay.
    void unload();
    bool isLoaded() const { return _sampleBuffer->isLoaded(); }
    bool isLoading() const { return _loading; }

    const std::string& getFilePath() const { return _filePath; }
    int getSampleCount() const { return _sampleBuffer->getSampleCount(); }
    int getChannelCount() const { return _sampleBuffer->getChannelCount(); }
    /// The rate of the decoded samples. Both 0 before the first successful load.
    double getSampleRate() const { return _sampleRate; }
    double getLenghtInSeconds() const;

    SampleBuffer* getSampleBuffer() { return _sampleBuffer.get(); }
    /// The present samples. They stay as they are for their holder, whatever is loaded, unloaded or
    /// replaced afterwards, which makes them safe to read on the audio thread.
    std::shared_ptr<const SampleBuffer> shareSampleBuffer() const { return _sampleBuffer; }
    /// Takes other samples at the same rate.
    void replaceSampleBuffer(std::unique_ptr<SampleBuffer> samples);

private:
    BVAudioBuffer(std::string path, ChannelLayout layout, Use use, Target target);

    bool finishLoad(std::unique_ptr<SampleBuffer> samples, std::unique_ptr<juce::AudioFormatReader> reader);

    std::atomic<bool> _loading = false;
    std::shared_ptr<SampleBuffer> _sampleBuffer;
    std::string _filePath;
    Use _use;
    Target _target;
    double _sampleRate = 0;
    std::unique_ptr<juce::AudioFormatReader> _reader;
};
