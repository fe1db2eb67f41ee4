#include "brenlib/Audio/BVJuceHelper.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "brenlib/Misc/BVDirectory.h"
#include "engine/FileUtils.h"

namespace {

constexpr double kLowestSampleRate = 1000;
constexpr double kHighestSampleRate = 768000;
/// No codec packs even silence this tightly.
constexpr juce::int64 kMostFramesPerByte = 2048;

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

}  // namespace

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
