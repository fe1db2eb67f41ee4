/*
 * Encodes float samples as FLAC, Ogg Vorbis or WAV in memory, then passes the finished bytes to
 * FileUtils in one call. The player overload forwards to the range overload, which copies the
 * clamped range into a buffer of its own and forwards that to the plain buffer overload, where
 * encoding and writing happen. A failed encode leaves the path untouched.
 */
#include "brenlib/Audio/BVAudioWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVMemoryPlayer.h"
#include "brenlib/Audio/BVWaveformRange.h"
#include "engine/FileUtils.h"

namespace {

constexpr double kWrittenSampleRate = 44100;
constexpr int kQualityOptionIndex = 0;

std::unique_ptr<juce::AudioFormat> makeFormat(BVAudioFormat::FORMAT format) {
    switch (format) {
        case BVAudioFormat::FLAC: return std::make_unique<juce::FlacAudioFormat>();
        case BVAudioFormat::OGG: return std::make_unique<juce::OggVorbisAudioFormat>();
        case BVAudioFormat::WAV: return std::make_unique<juce::WavAudioFormat>();
    }
    return nullptr;
}

bool encode(const juce::AudioBuffer<float>& buffer, BVAudioFormat::FORMAT format,
            juce::MemoryBlock& encoded) {
    auto stream = std::make_unique<juce::MemoryOutputStream>(encoded, false);
    const std::unique_ptr<juce::AudioFormatWriter> writer(BVAudioWriter::getWriter(
        stream.get(), format, kWrittenSampleRate, buffer.getNumChannels(), BVAudioWriter::kBitsPerSample));
    if (!writer) return false;
    // The writer now deletes the stream, so letting go here prevents a double delete; had
    // getWriter given null, the unique_ptr would still free it.
    std::ignore = stream.release();
    // The writer and its stream are destroyed on return, which completes the header and trims the
    // block to its real size, so `encoded` is ready only once this function has returned.
    return writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
}

}  // namespace

juce::AudioFormatWriter* BVAudioWriter::getWriter(juce::OutputStream* stream, BVAudioFormat::FORMAT format,
                                                  double sampleRate, int numChannels, int bitsPerSample) {
    const std::unique_ptr<juce::AudioFormat> encoder = makeFormat(format);
    if (!encoder || numChannels < 1) return nullptr;
    return encoder->createWriterFor(stream, sampleRate, static_cast<unsigned>(numChannels), bitsPerSample, {},
                                    kQualityOptionIndex);
}

bool BVAudioWriter::write(const juce::AudioBuffer<float>& buffer, const std::string& path,
                          BVAudioFormat::FORMAT format) {
    juce::MemoryBlock encoded;
    return encode(buffer, format, encoded) &&
           engine::FileUtils::shared().writeStringToFile({encoded.begin(), encoded.getSize()}, path);
}

bool BVAudioWriter::write(BVAudioBuffer* audioBuffer, BVWaveformRange* range, const std::string& path,
                          BVAudioFormat::FORMAT format) {
    if (!audioBuffer || !audioBuffer->isLoaded()) return false;
    const BVAudioBuffer::SampleBuffer& samples = *audioBuffer->getSampleBuffer();
    // With 1000 samples, a range of -50 to 1200 becomes 0 to 1000. The lower bound of `end` is
    // `start`, so a reversed range gives an empty excerpt, not a negative size.
    const int start = std::clamp(range->getStartInSamples(), 0, samples.getSampleCount());
    const int end = std::clamp(range->getEndInSamples(), start, samples.getSampleCount());

    juce::AudioBuffer<float> excerpt(samples.getChannelCount(), end - start);
    for (int channel = 0; channel < excerpt.getNumChannels(); ++channel) {
        for (int frame = start; frame < end; ++frame) {
            // The destination takes channel first, the source frame first.
            excerpt.setSample(channel, frame - start, samples.at(frame, channel));
        }
    }
    return write(excerpt, path, format);
}

bool BVAudioWriter::write(BVMemoryPlayer* player, BVWaveformRange* range, const std::string& path,
                          BVAudioFormat::FORMAT format) {
    return write(player->getAudioBuffer().get(), range, path, format);
}
