#include "brenlib/Audio/BVJuceHelper.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <soxr.h>
#include <sys/mman.h>

#include <optional>

#include "brenlib/Misc/BVDirectory.h"
#include "engine/FileUtils.h"

namespace {

constexpr double kLowestSampleRate = 1000;
constexpr double kHighestSampleRate = 768000;
/// No codec packs even silence this tightly: a Vorbis page of 255 packets of one byte holds some 1950
/// frames a byte.
constexpr juce::int64 kMostFramesPerByte = 2048;
/// A FLAC frame of 65536 frames takes at least 8 bytes of header and checksum, whatever its samples.
constexpr juce::int64 kMostFlacFramesPerByte = 8192;
/// Sound that is not silence takes more than a byte for this many frames, even at the lowest bitrate that an
/// encoder offers. A compressed file that claims more may be honest, but gets that room only as it shows it.
constexpr juce::int64 kLikelyFramesPerByte = 16;
constexpr int kDecodeChunkFrames = 8192;
/// Room for what the converter makes of a chunk, at up to four times its rate, in as many passes as it takes.
constexpr int kConvertedChunkFrames = 4 * kDecodeChunkFrames;
/// Once the decoder has asked for bytes past the file's last, it has given all that the file holds, and
/// what it gives after is the filling of a claimed tail. Five seconds of that silence end the file.
constexpr double kMadeUpSilenceSeconds = 5;
/// Less spare room than this at the end of a decode is not worth copying the samples to give back.
constexpr std::size_t kSlackFrames = 4096;

/// Tells when the decoder has asked for bytes that the file does not have, which is the one sure sign
/// that it has decoded all that there is. Read-ahead cannot fake it, as it fakes the stream's exhaustion.
class DryInputStream final : public juce::InputStream {
public:
    explicit DryInputStream(std::unique_ptr<juce::InputStream> source) : _source(std::move(source)) {}

    bool hasRunDry() const { return _dry; }
    /// Forgets what opening the file asked; a reader looks at the end of some files before it decodes.
    void forget() { _dry = false; }

    juce::int64 getTotalLength() override { return _source->getTotalLength(); }
    bool isExhausted() override {
        // The FLAC and MP3 decoders ask this in place of reading on.
        const bool exhausted = _source->isExhausted();
        _dry = _dry || exhausted;
        return exhausted;
    }
    int read(void* dest, int bytes) override {
        const int got = _source->read(dest, bytes);
        _dry = _dry || (bytes > 0 && got <= 0);
        return got;
    }
    juce::int64 getPosition() override { return _source->getPosition(); }
    bool setPosition(juce::int64 position) override { return _source->setPosition(position); }

private:
    std::unique_ptr<juce::InputStream> _source;
    bool _dry = false;
};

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

bool isFormat(const juce::AudioFormatReader& reader, const juce::AudioFormat& format) {
    return reader.getFormatName() == format.getFormatName();
}

bool isUncompressed(const juce::AudioFormatReader& reader) {
    return isFormat(reader, juce::WavAudioFormat()) || isFormat(reader, juce::AiffAudioFormat());
}

/// Headers are taken at their word by the readers; a cut or forged file holds less than it claims.
juce::int64 mostFramesIn(const juce::AudioFormatReader& reader) {
    const juce::int64 bytes = reader.input->getTotalLength();
    if (isFormat(reader, juce::FlacAudioFormat())) return bytes * kMostFlacFramesPerByte;
    if (!isUncompressed(reader)) return bytes * kMostFramesPerByte;
    return bytes / std::max<juce::int64>(1, reader.numChannels * reader.bitsPerSample / CHAR_BIT);
}

/// Whether the length that `reader` claims is one that its file is likely to hold.
bool isLikelyLength(const juce::AudioFormatReader& reader) {
    return isUncompressed(reader) ||
           reader.lengthInSamples <= reader.input->getTotalLength() * kLikelyFramesPerByte;
}

/// Converts a stream of up to two channels from one rate to another, chunk by chunk, or passes it on
/// when the rates agree.
class RateConverter {
public:
    using Sink = std::function<bool(const float* const* frames, int count)>;

    RateConverter(double from, double to, int channels) : _channels(channels) {
        if (from == to) return;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        _soxr = soxr_create(from, to, static_cast<unsigned>(channels), &error, &io, &quality, &runtime);
        if (error) throw std::bad_alloc();
        for (int channel = 0; channel < channels; ++channel) _out[channel].resize(kConvertedChunkFrames);
    }
    ~RateConverter() { soxr_delete(_soxr); }
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    /// Hands `sink` what `count` more frames make; null frames drain what the converter still holds.
    /// Stops, and gives false, once `sink` does.
    bool convert(const float* const* frames, int count, const Sink& sink) {
        if (!_soxr) return count == 0 || sink(frames, count);
        float* out[] = {_out[0].data(), _out[1].data()};
        const float* in[] = {frames ? frames[0] : nullptr, frames ? frames[1] : nullptr};
        for (;;) {
            std::size_t used = 0, made = 0;
            soxr_process(_soxr, frames ? in : nullptr, static_cast<std::size_t>(count), &used, out,
                         kConvertedChunkFrames, &made);
            if (made > 0 && !sink(out, static_cast<int>(made))) return false;
            if (used == 0 && made == 0) return true;
            count -= static_cast<int>(used);
            for (int channel = 0; frames && channel < _channels; ++channel) in[channel] += used;
            if ((frames && count == 0 && made < kConvertedChunkFrames) || (!frames && made == 0)) return true;
        }
    }

private:
    int _channels;
    soxr_t _soxr = nullptr;
    std::array<std::vector<float>, 2> _out;
};

/// Memory that is mapped for one block alone, so that all of it goes back to the system once the block is
/// freed, whatever an allocator would keep of a block of its size.
template <class T>
struct MappedAllocator {
    using value_type = T;

    MappedAllocator() = default;
    template <class U>
    explicit MappedAllocator(const MappedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        void* const block =
            ::mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) { ::munmap(block, count * sizeof(T)); }
    bool operator==(const MappedAllocator&) const { return true; }
};

/// The blocks of a decode, grown within the budget as the file shows what it holds. A file that is likely to
/// hold what it claims is decoded straight into blocks of that room. Any other grows through blocks of its
/// own until it is on course to hold its claim after all, or ends, and its sound is then moved into blocks of
/// the room that it needs.
class Blocks {
public:
    /// `file` is the stream being decoded; no more than `mostFrames` can come of it.
    Blocks(BVDecodedAudio& decoded, juce::InputStream& file, std::size_t mostFrames, bool likely)
        : _decoded(decoded), _file(file), _mostFrames(mostFrames), _growing(!likely) {}

    /// Room for `frames` frames and the spare ones, as far as the budget allows. Gives the frames it holds.
    std::size_t reserve(std::size_t frames) {
        const std::size_t capacity = this->capacity();
        const std::size_t wanted = frames + BVDecodedAudio::kSpareFrames;
        if (wanted > capacity) {
            const std::size_t granted = _decoded.share.grow((wanted - capacity) * bytesPerFrame());
            _decoded.share.shrink(granted % bytesPerFrame());
            const std::size_t room = capacity + granted / bytesPerFrame();
            // Room for all that can come, or all that the budget gives, is the room that the sound keeps.
            if (_growing && (room >= _mostFrames + BVDecodedAudio::kSpareFrames || room < wanted)) {
                settle(room);
                return this->room();
            }
            for (int channel = 0; channel < _decoded.channelCount; ++channel) {
                if (_growing)
                    _grown[channel].reserve(room);
                else
                    _decoded.channels[channel].reserve(room);
            }
        }
        return room();
    }

    /// Appends as much of `frames` as the budget allows, and tells whether that was all of them.
    bool append(const float* const* frames, int count) {
        const std::size_t size = this->size();
        if (size + count > room()) reserve(std::max(size + count, grown(size)));
        const auto kept = static_cast<int>(std::min<std::size_t>(count, room() - size));
        for (int channel = 0; channel < _decoded.channelCount; ++channel) {
            const float* const from = frames[channel];
            if (_growing)
                _grown[channel].insert(_grown[channel].end(), from, from + kept);
            else
                _decoded.channels[channel].insert(_decoded.channels[channel].end(), from, from + kept);
        }
        return kept == count;
    }

    std::size_t size() const { return _growing ? _grown[0].size() : _decoded.channels[0].size(); }
    float at(int channel, std::size_t frame) const {
        return _growing ? _grown[channel][frame] : _decoded.channels[channel][frame];
    }

    /// Keeps `frames`, adds the spare ones, and gives back the room that is left, when it is worth it.
    void finish(std::size_t frames) {
        if (_growing) settle(frames + BVDecodedAudio::kSpareFrames);
        for (int channel = 0; channel < _decoded.channelCount; ++channel) {
            std::vector<float>& block = _decoded.channels[channel];
            block.resize(frames + BVDecodedAudio::kSpareFrames);
            if (block.capacity() - block.size() > kSlackFrames) block.shrink_to_fit();
        }
        const std::size_t held = _decoded.channels[0].capacity() * bytesPerFrame();
        if (held < _decoded.share.bytes()) _decoded.share.shrink(_decoded.share.bytes() - held);
        _decoded.setFrames(static_cast<int>(frames));
    }

private:
    using GrownBlock = std::vector<float, MappedAllocator<float>>;

    std::size_t bytesPerFrame() const {
        return sizeof(float) * static_cast<std::size_t>(_decoded.channelCount);
    }
    std::size_t capacity() const { return _growing ? _grown[0].capacity() : _decoded.channels[0].capacity(); }
    /// The frames that fit before the spare ones.
    std::size_t room() const {
        const std::size_t capacity = this->capacity();
        return capacity > BVDecodedAudio::kSpareFrames ? capacity - BVDecodedAudio::kSpareFrames : 0;
    }

    /// Half as much again, as a vector grows, or twice what the file is on course to hold, when that is
    /// more, so that a header that was honest after all gets its room in one step; never more than can
    /// come. The budget may grant less.
    std::size_t grown(std::size_t size) const {
        const auto read = static_cast<double>(std::max<juce::int64>(1, _file.getPosition()));
        const double onCourse =
            static_cast<double>(size) * static_cast<double>(_file.getTotalLength()) / read;
        const double most = static_cast<double>(_mostFrames);
        return std::min(_mostFrames,
                        std::max(size + size / 2, static_cast<std::size_t>(std::min(2 * onCourse, most))));
    }

    /// Moves what has grown into blocks of `room` frames, spare ones included, and goes on in those.
    void settle(std::size_t room) {
        for (int channel = 0; channel < _decoded.channelCount; ++channel) {
            GrownBlock& grown = _grown[channel];
            std::vector<float>& block = _decoded.channels[channel];
            block.reserve(room);
            block.assign(grown.begin(),
                         grown.begin() + static_cast<std::ptrdiff_t>(std::min(grown.size(), room)));
            GrownBlock().swap(grown);
        }
        _growing = false;
    }

    BVDecodedAudio& _decoded;
    juce::InputStream& _file;
    std::size_t _mostFrames;
    bool _growing;
    std::array<GrownBlock, 2> _grown;
};

/// Just after the last sound from `from` on, if there is any.
std::optional<std::size_t> lastSoundAfter(const Blocks& blocks, int channels, std::size_t from) {
    for (std::size_t frame = blocks.size(); frame > from; --frame) {
        for (int channel = 0; channel < channels; ++channel) {
            if (blocks.at(channel, frame - 1) != 0.0f) return frame;
        }
    }
    return std::nullopt;
}

/// Just after the last sound among the first `count` frames of `channels`, if there is any.
std::optional<int> lastSoundIn(const float* const* channels, int channelCount, int count) {
    for (int frame = count; frame > 0; --frame) {
        for (int channel = 0; channel < channelCount; ++channel) {
            if (channels[channel][frame - 1] != 0.0f) return frame;
        }
    }
    return std::nullopt;
}

/// Reads `frames` frames from `position` into `channels`, and gives how many the decoder made. One that
/// fails a read that goes past what it can decode, as the MP3 one does past the real end of a file that
/// claims more, has made the frames up to its last sound and left silence after.
int readChunk(juce::AudioFormatReader& reader, float* const* channels, int channelCount, juce::int64 position,
              int frames) {
    // Cleared, since a reader that fails may leave them as they are.
    for (int channel = 0; channel < channelCount; ++channel) std::fill_n(channels[channel], frames, 0.0f);
    if (reader.read(channels, channelCount, position, frames)) return frames;
    return lastSoundIn(channels, channelCount, frames).value_or(0);
}

}  // namespace

BVDecodedAudio BVJuceHelper::decode(juce::AudioFormatReader& reader, const BVDecodeLimits& limits) {
    BVDecodedAudio decoded;
    decoded.channelCount = static_cast<int>(std::min(reader.numChannels, 2u));
    decoded.sampleRate = limits.sampleRate > 0 ? limits.sampleRate : reader.sampleRate;
    if (limits.budget) decoded.share = limits.budget->share();
    const double ratio = decoded.sampleRate / reader.sampleRate;
    auto* const stream = dynamic_cast<DryInputStream*>(reader.input);
    if (stream) stream->forget();

    // A frame beyond the most tells whether the file goes on.
    const auto wanted = static_cast<std::size_t>(limits.mostFrames) + 1;
    const auto claimed =
        static_cast<std::size_t>(std::ceil(static_cast<double>(reader.lengthInSamples) * ratio));
    // The converter may round up by a frame.
    const std::size_t mostMade = std::min(claimed, wanted) + 1;
    const bool likely = isLikelyLength(reader);
    Blocks blocks(decoded, *reader.input, mostMade, likely);
    // A likely header gets exactly the room it needs, which is never copied.
    if (blocks.reserve(likely ? mostMade : std::min<std::size_t>(mostMade, kConvertedChunkFrames)) == 0 &&
        claimed > 0) {
        decoded.overBudget = true;
        return decoded;
    }

    const auto madeUpSilence = static_cast<std::size_t>(kMadeUpSilenceSeconds * decoded.sampleRate);
    // Where made-up silence may begin: unknown until the decoder runs dry.
    std::optional<std::size_t> soundEnd;
    bool silentEnd = false;
    const RateConverter::Sink keep = [&](const float* const* frames, int count) {
        if (!blocks.append(frames, count)) decoded.overBudget = true;
        return !decoded.overBudget && blocks.size() < wanted;
    };

    RateConverter converter(reader.sampleRate, decoded.sampleRate, decoded.channelCount);
    std::array<std::vector<float>, 2> chunk;
    for (int channel = 0; channel < decoded.channelCount; ++channel)
        chunk[channel].resize(kDecodeChunkFrames);
    float* const destinations[] = {chunk[0].data(), chunk[1].data()};
    bool kept = true;
    bool ended = false;
    for (juce::int64 position = 0; kept && !ended && !silentEnd && position < reader.lengthInSamples;) {
        const int frames =
            static_cast<int>(std::min<juce::int64>(kDecodeChunkFrames, reader.lengthInSamples - position));
        const std::size_t chunkStart = blocks.size();
        const int made = readChunk(reader, destinations, decoded.channelCount, position, frames);
        ended = made < frames;
        kept = converter.convert(destinations, made, keep);
        position += frames;
        if (!soundEnd && stream && stream->hasRunDry()) soundEnd = chunkStart;
        if (!soundEnd) continue;
        soundEnd = lastSoundAfter(blocks, decoded.channelCount, chunkStart).value_or(*soundEnd);
        silentEnd = blocks.size() - *soundEnd >= madeUpSilence;
    }
    if (kept && !silentEnd) converter.convert(nullptr, 0, keep);

    std::size_t frames = blocks.size();
    if (silentEnd) {
        // A file of nothing but silence is a silent sound, not an empty one.
        frames = *soundEnd > 0 ? *soundEnd : std::min<std::size_t>(frames, kDecodeChunkFrames);
    }
    decoded.cut = frames > static_cast<std::size_t>(limits.mostFrames);
    blocks.finish(std::min(frames, static_cast<std::size_t>(limits.mostFrames)));
    return decoded;
}

std::optional<int> BVJuceHelper::measureFrames(const std::string& path, const std::atomic<bool>& cancelled) {
    const std::unique_ptr<juce::AudioFormatReader> reader = createReaderFor(path);
    if (!reader) return std::nullopt;
    if (isUncompressed(*reader)) return static_cast<int>(reader->lengthInSamples);
    auto* const stream = dynamic_cast<DryInputStream*>(reader->input);
    if (stream) stream->forget();

    const int channels = static_cast<int>(std::min(reader->numChannels, 2u));
    std::array<std::vector<float>, 2> chunk;
    for (int channel = 0; channel < channels; ++channel) chunk[channel].resize(kDecodeChunkFrames);
    float* const destinations[] = {chunk[0].data(), chunk[1].data()};
    const auto madeUpSilence = static_cast<juce::int64>(kMadeUpSilenceSeconds * reader->sampleRate);
    // The same rule as a decode's: where made-up silence may begin, once the decoder has run dry.
    std::optional<juce::int64> soundEnd;
    juce::int64 position = 0;
    while (position < reader->lengthInSamples) {
        if (cancelled) return std::nullopt;
        const int frames =
            static_cast<int>(std::min<juce::int64>(kDecodeChunkFrames, reader->lengthInSamples - position));
        const int made = readChunk(*reader, destinations, channels, position, frames);
        const bool dry = stream && stream->hasRunDry();
        // A stream keeps its length where its decoder fails before the end, as it plays.
        if (made < frames && !dry) return std::nullopt;
        if (!soundEnd && dry) soundEnd = position;
        const juce::int64 chunkStart = position;
        position += made;
        // A file that gives no frame at all is read no better than one whose decoder fails.
        if (made < frames) return position > 0 ? std::optional(static_cast<int>(position)) : std::nullopt;
        if (!soundEnd) continue;
        if (const std::optional<int> last = lastSoundIn(destinations, channels, frames))
            soundEnd = chunkStart + *last;
        if (position - *soundEnd < madeUpSilence) continue;
        // A file of nothing but silence is a silent sound, not an empty one.
        return static_cast<int>(*soundEnd > 0 ? *soundEnd
                                              : std::min<juce::int64>(position, kDecodeChunkFrames));
    }
    return static_cast<int>(position);
}

std::unique_ptr<juce::AudioFormatReader> BVJuceHelper::createReaderFor(const std::string& path,
                                                                       std::int64_t mostFrames) {
    std::unique_ptr<juce::InputStream> source;
    if (BVDirectory::isAssetsFolder(path)) {
        source = openAsset(path);
    } else if (const juce::File file = fileAt(path); file.existsAsFile()) {
        // A folder opens as a stream that never ends.
        source = file.createInputStream();
    }
    if (!source) return nullptr;
    juce::AudioFormatManager formats;
    registerFormats(formats);
    std::unique_ptr<juce::AudioFormatReader> reader(
        formats.createReaderFor(std::make_unique<DryInputStream>(std::move(source))));
    if (!reader || reader->numChannels == 0) return nullptr;
    if (!(reader->sampleRate >= kLowestSampleRate && reader->sampleRate <= kHighestSampleRate))
        return nullptr;

    const juce::int64 longest =
        std::min<juce::int64>({mostFramesIn(*reader), std::numeric_limits<int>::max(), mostFrames});
    reader->lengthInSamples = std::clamp<juce::int64>(reader->lengthInSamples, 0, longest);
    return reader;
}

bool BVJuceHelper::isAudioFile(const std::string& path) {
    return createReaderFor(path) != nullptr;
}

juce::File BVJuceHelper::fileAt(const std::string& path) {
    return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path.c_str()));
}
