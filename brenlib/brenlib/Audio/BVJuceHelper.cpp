#include "brenlib/Audio/BVJuceHelper.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "brenlib/Misc/BVDirectory.h"
#include "engine/FileUtils.h"

namespace {

constexpr double kLowestSampleRate = 1000;
constexpr double kHighestSampleRate = 768000;
/// No codec packs even silence this tightly.
constexpr juce::int64 kMostFramesPerByte = 2048;
constexpr int kDecodeChunkFrames = 8192;
/// Once a file's last byte has been read, all that is left of it is in the decoder, which never holds
/// this much silence with sound after it. What follows is the decoder's filling of a claimed tail.
constexpr double kSilenceAfterLastByteSeconds = 5;

void registerFormats(juce::AudioFormatManager& formats) {
    formats.registerFormat(new juce::WavAudioFormat, true);
    formats.registerFormat(new juce::AiffAudioFormat, false);
    formats.registerFormat(new juce::FlacAudioFormat, false);
    formats.registerFormat(new juce::OggVorbisAudioFormat, false);
    formats.registerFormat(new juce::MP3AudioFormat, false);
}

/// From memory, because decoders seek and a zipped entry cannot.
std::unique_ptr<juce::InputStream> openAsset(const std::string& path) {
    const std::string bytes = engine::FileUtils::shared().getStringFromFile(path);
    constexpr bool kKeepCopy = true;
    return std::make_unique<juce::MemoryInputStream>(bytes.data(), bytes.size(), kKeepCopy);
}

/// Headers are taken at their word by the readers; a cut or forged file holds less than it claims.
juce::int64 mostFramesIn(const juce::AudioFormatReader& reader) {
    const juce::int64 bytes = reader.input->getTotalLength();
    const bool uncompressed = reader.getFormatName() == juce::WavAudioFormat().getFormatName() ||
                              reader.getFormatName() == juce::AiffAudioFormat().getFormatName();
    if (!uncompressed) return bytes * kMostFramesPerByte;
    return bytes / std::max<juce::int64>(1, reader.numChannels * reader.bitsPerSample / CHAR_BIT);
}

bool hasReadEveryByte(const juce::AudioFormatReader& reader) {
    return reader.input == nullptr || reader.input->isExhausted();
}

/// The frames of a chunk up to its last sound.
int soundingFrames(const std::array<std::vector<float>, 2>& chunk, int channels, int frames) {
    for (int frame = frames; frame > 0; --frame) {
        for (int channel = 0; channel < channels; ++channel) {
            if (chunk[channel][frame - 1] != 0.0f) return frame;
        }
    }
    return 0;
}

}  // namespace

BVDecodedAudio BVJuceHelper::decode(juce::AudioFormatReader& reader, int mostFrames) {
    BVDecodedAudio decoded;
    decoded.channelCount = static_cast<int>(std::min(reader.numChannels, 2u));
    // A frame beyond the most tells whether the file goes on.
    const juce::int64 end = std::min<juce::int64>(reader.lengthInSamples, juce::int64{mostFrames} + 1);
    const auto longestSilence = static_cast<juce::int64>(kSilenceAfterLastByteSeconds * reader.sampleRate);

    std::array<std::vector<float>, 2> chunk;
    for (int channel = 0; channel < decoded.channelCount; ++channel)
        chunk[channel].resize(kDecodeChunkFrames);
    float* const blocks[] = {chunk[0].data(), chunk[1].data()};
    const auto keep = [&](std::size_t silence, int sounding) {
        for (int channel = 0; channel < decoded.channelCount; ++channel) {
            std::vector<float>& kept = decoded.channels[channel];
            kept.insert(kept.end(), silence, 0.0f);
            kept.insert(kept.end(), chunk[channel].begin(), chunk[channel].begin() + sounding);
        }
    };
    // Silence after the last sound so far, kept once sound follows it or the claimed end is reached.
    std::size_t silence = 0;
    bool pastTheEnd = false;
    for (juce::int64 position = 0; position < end && !pastTheEnd;) {
        const int frames = static_cast<int>(std::min<juce::int64>(kDecodeChunkFrames, end - position));
        const bool readOn = reader.read(blocks, decoded.channelCount, position, frames);
        position += frames;
        const bool readEveryByte = hasReadEveryByte(reader);
        // While bytes are left, the decoder has not run dry, and its silence is the file's own.
        const int sounding = readEveryByte ? soundingFrames(chunk, decoded.channelCount, frames) : frames;
        if (sounding > 0) {
            keep(silence, sounding);
            silence = 0;
        }
        silence += frames - sounding;
        pastTheEnd = !readOn || (readEveryByte && silence >= static_cast<std::size_t>(longestSilence));
    }
    if (!pastTheEnd) {
        keep(silence, 0);
    } else if (decoded.frames() == 0) {
        // A file of nothing but silence is a silent sound, not an empty one.
        keep(std::min<std::size_t>(silence, kDecodeChunkFrames), 0);
    }
    decoded.cut = decoded.frames() > mostFrames;
    for (std::vector<float>& channel : decoded.channels) {
        if (decoded.cut) channel.resize(mostFrames);
        channel.shrink_to_fit();
    }
    return decoded;
}

std::unique_ptr<juce::AudioFormatReader> BVJuceHelper::createReaderFor(const std::string& path) {
    juce::AudioFormatManager formats;
    registerFormats(formats);
    std::unique_ptr<juce::AudioFormatReader> reader(BVDirectory::isAssetsFolder(path)
                                                        ? formats.createReaderFor(openAsset(path))
                                                        : formats.createReaderFor(fileAt(path)));
    if (!reader || reader->numChannels == 0) return nullptr;
    if (!(reader->sampleRate >= kLowestSampleRate && reader->sampleRate <= kHighestSampleRate))
        return nullptr;

    const juce::int64 longest = std::min<juce::int64>(mostFramesIn(*reader), std::numeric_limits<int>::max());
    reader->lengthInSamples = std::clamp<juce::int64>(reader->lengthInSamples, 0, longest);
    return reader;
}

bool BVJuceHelper::isAudioFile(const std::string& path) {
    return createReaderFor(path) != nullptr;
}

juce::File BVJuceHelper::fileAt(const std::string& path) {
    return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path.c_str()));
}
