#pragma once

#include <memory>
#include <string>

namespace juce {
class AudioFormatReader;
class File;
}  // namespace juce

/// Where our paths meet JUCE. Any thread but the audio thread.
class BVJuceHelper {
public:
    /// Opens a WAV, AIFF, FLAC, Ogg Vorbis or MP3 file, or an asset by its full path; null when it is
    /// none of these. The reader has a usable rate, at least one channel, and a length that fits an int
    /// and is plausible for the size of the file.
    static std::unique_ptr<juce::AudioFormatReader> createReaderFor(const std::string& path);
    static bool isAudioFile(const std::string& path);

    static juce::File fileAt(const std::string& path);
};
