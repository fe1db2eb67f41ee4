/*
 * Opens an audio file through JUCE and hands it to the kit as interleaved 16-bit frames. The file
 * is opened in `init`, so until then the channel count, rate and length are 0 and `read` has
 * nothing to give. Each `read` starts at `_playPosition` and moves it on, in passes small enough
 * for the stack.
 */
#include "brenlib/Audio/Dezedod/BVDezedodAudioStream.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Misc/BVDebug.h"
#include "dezedod/AudioSource.h"

using dezedod::Dzi::kMaxChannels;

namespace {

constexpr int kPassFrames = 512;

/// Scaled so that a 16-bit file comes through unchanged.
std::int16_t toSixteenBits(float sample) {
    // 0.5 becomes 16384; 1.0 would become 32768, one more than the type holds, and is clamped to
    // 32767.
    constexpr float kFullScale = 32768;
    // Neither `clamp` nor `lrint` gives a useful number for NaN, so it becomes silence.
    if (std::isnan(sample)) return 0;
    return static_cast<std::int16_t>(
        std::lrint(std::clamp(sample * kFullScale, -kFullScale, kFullScale - 1)));
}

}  // namespace

BVDezedodAudioStream::BVDezedodAudioStream(std::string path, int mostFrames)
    : _path(std::move(path)), _mostFrames(mostFrames) {
    BVDebug::log(BV_TAG, "CONSTRUCTOR", true);
}

BVDezedodAudioStream::~BVDezedodAudioStream() {
    BVDebug::log(BV_TAG, "DESTRUCTOR", true);
}

void BVDezedodAudioStream::init() {
    _reader = BVJuceHelper::createReaderFor(_path, _mostFrames);
    _initialized = true;
}

int BVDezedodAudioStream::getChannels() const {
    return _reader ? std::min(static_cast<int>(_reader->numChannels), kMaxChannels) : 0;
}

int BVDezedodAudioStream::getSampleRate() const {
    return _reader ? static_cast<int>(_reader->sampleRate) : 0;
}

int BVDezedodAudioStream::getLength() const {
    return _reader ? static_cast<int>(_reader->lengthInSamples) : 0;
}

int BVDezedodAudioStream::read(std::int16_t* out, int frames) {
    const int channels = getChannels();
    int written = 0;
    // A request for 1200 frames takes passes of 512, 512 and 176. Fewer frames than asked for mean
    // the end of the file.
    while (written < frames && _playPosition < getLength()) {
        const int count = std::min({kPassFrames, frames - written, getLength() - _playPosition});
        // Cleared, since a reader that fails may leave them as they are.
        float decoded[kMaxChannels][kPassFrames] = {};
        float* const blocks[] = {decoded[0], decoded[1]};
        _reader->read(blocks, channels, _playPosition, count);
        for (int frame = 0; frame < count; ++frame) {
            for (int channel = 0; channel < channels; ++channel)
                *out++ = toSixteenBits(decoded[channel][frame]);
        }
        written += count;
        _playPosition += count;
    }
    return written;
}
