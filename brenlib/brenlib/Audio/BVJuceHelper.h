#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brenlib/Audio/BVSoundBudget.h"

namespace juce {
class AudioFormatReader;
class File;
}  // namespace juce

/// The samples that a file really yields, one block for each of at most two channels.
struct BVDecodedAudio {
    /// Interpolation reads a frame past the last; each block ends with that many, silent.
    static constexpr int kSpareFrames = 1;

    std::array<std::vector<float>, 2> channels;
    int channelCount = 0;
    double sampleRate = 0;
    /// The file went on past the most that was asked for.
    bool cut = false;
    /// The budget ran out before the file did: what there is, is its start.
    bool overBudget = false;
    /// What the blocks hold of their kit's budget, for as long as they live.
    BVSoundBudget::Share share;

    int frames() const { return _frames; }
    void setFrames(int frames) { _frames = frames; }

private:
    int _frames = 0;
};

/// What a decode may take.
struct BVDecodeLimits {
    /// At `sampleRate`.
    int mostFrames = 0;
    /// What the samples are converted to; 0 keeps the file's own.
    double sampleRate = 0;
    /// Null for no bound but `mostFrames`.
    std::shared_ptr<BVSoundBudget> budget;
};

/// Where our paths meet JUCE. Any thread but the audio thread.
class BVJuceHelper {
public:
    /// Decodes `reader` from its start, up to `limits`, converting the rate as it goes, so that memory never
    /// holds the file at its own rate. A header's length is only a hint: memory grows with what is decoded,
    /// and the exact silence that a decoder makes up once it has asked for bytes past the file's last is
    /// not kept, nor the silence that it leaves after the frames it made when it fails a read, so a file
    /// that claims more than it holds ends where its sound does.
    /// Throws `std::bad_alloc` when even that does not fit.
    static BVDecodedAudio decode(juce::AudioFormatReader& reader, const BVDecodeLimits& limits);

    /// Opens a WAV, AIFF, FLAC, Ogg Vorbis or MP3 file, or an asset by its full path; null when it is
    /// none of these. The reader has a usable rate, at least one channel, and a length that fits an int,
    /// is plausible for the size of the file, and is no more than `mostFrames`.
    static std::unique_ptr<juce::AudioFormatReader> createReaderFor(
        const std::string& path, std::int64_t mostFrames = std::numeric_limits<int>::max());

    /// The frames that the file at `path` really yields, found as `decode` finds them, by decoding it
    /// through without keeping its samples: in the memory of one chunk, in the time that its sound takes
    /// to decode and five seconds more. A WAV or AIFF file is not decoded: its size already bounds it.
    /// None when the file cannot be read, when its decoder fails before the file has run dry or yields
    /// nothing, or once `cancelled` is set. Any thread but the audio thread.
    static std::optional<int> measureFrames(const std::string& path, const std::atomic<bool>& cancelled);
    static bool isAudioFile(const std::string& path);

    static juce::File fileAt(const std::string& path);
};
