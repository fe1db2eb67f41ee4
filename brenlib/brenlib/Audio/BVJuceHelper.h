#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace juce {
class AudioFormatReader;
class File;
}  // namespace juce

/// The samples that a file really yields, one block for each of at most two channels.
struct BVDecodedAudio {
    std::array<std::vector<float>, 2> channels;
    int channelCount = 0;
    /// The file went on past the most that was asked for.
    bool cut = false;

    int frames() const { return static_cast<int>(channels[0].size()); }
};

/// Where our paths meet JUCE. Any thread but the audio thread.
class BVJuceHelper {
public:
    /// Decodes `reader` from its start, up to `mostFrames`. A header's length is only a hint: memory
    /// grows with what is decoded, and exact silence that the decoder makes up once the file's bytes
    /// have run out is not kept, so a file that claims more than it holds ends where its sound does.
    /// Throws `std::bad_alloc` when even that does not fit.
    static BVDecodedAudio decode(juce::AudioFormatReader& reader, int mostFrames);

    /// Opens a WAV, AIFF, FLAC, Ogg Vorbis or MP3 file, or an asset by its full path; null when it is
    /// none of these. The reader has a usable rate, at least one channel, and a length that fits an int
    /// and is plausible for the size of the file.
    static std::unique_ptr<juce::AudioFormatReader> createReaderFor(const std::string& path);
    static bool isAudioFile(const std::string& path);

    static juce::File fileAt(const std::string& path);
};
