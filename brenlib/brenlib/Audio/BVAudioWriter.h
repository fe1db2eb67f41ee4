#pragma once

#include <string>

#include "brenlib/Audio/BVAudioFormat.h"
#include "engine/Ref.h"

class BVAudioBuffer;
class BVMemoryPlayer;
class BVWaveformRange;

namespace juce {
template <class Sample>
class AudioBuffer;
class AudioFormatWriter;
class OutputStream;
}  // namespace juce

/// The file encoders.
class BVAudioWriter : public engine::Ref {
public:
    static constexpr int kBitsPerSample = 16;

    bool init() { return true; }

    /// A new writer, which then owns `stream`; or null, and the stream is still the caller's.
    static juce::AudioFormatWriter* getWriter(juce::OutputStream* stream, BVAudioFormat::FORMAT format,
                                              double sampleRate, int numChannels, int bitsPerSample);

    /// Each replaces the file whole or not at all, and says which. The file is marked as 44100 Hz,
    /// whatever the samples came from. Of a range, only what lies inside the buffer is written.
    static bool write(const juce::AudioBuffer<float>& buffer, const std::string& path,
                      BVAudioFormat::FORMAT format);
    static bool write(BVAudioBuffer* audioBuffer, BVWaveformRange* range, const std::string& path,
                      BVAudioFormat::FORMAT format);
    static bool write(BVMemoryPlayer* player, BVWaveformRange* range, const std::string& path,
                      BVAudioFormat::FORMAT format);
};
