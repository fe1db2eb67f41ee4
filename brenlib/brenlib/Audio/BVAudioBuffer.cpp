/*
 * Holds the samples of one decoded audio file and swaps them as a whole on load, unload or
 * replacement, so whoever shares an earlier set keeps it unchanged. Both ways of loading go
 * through BVAudioLoader and end in finishLoad, which clears the loading flag and then installs the
 * new samples or falls back to an unloaded buffer. Counts and layout live in the SampleBuffer,
 * which is why unloading puts an empty one in place instead of a null.
 */
#include "brenlib/Audio/BVAudioBuffer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "brenlib/Audio/BVAudioLoader.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/BVSynthItem.h"
#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"

BVAudioBuffer::SampleBuffer::SampleBuffer(int sampleCount, int channelCount, ChannelLayout layout)
    : _sampleCount(sampleCount), _channelCount(std::min(channelCount, kMaxChannels)), _layout(layout) {
    // 100 stereo frames need one block of 200 floats when interleaved, or two blocks of 100 per
    // channel. Interleaved, blockOf gives 0 for both channels, so the second resize changes
    // nothing.
    const int blockSize = layout == ChannelLayout::Interleaved ? _sampleCount * _channelCount : _sampleCount;
    for (int channel = 0; channel < _channelCount; ++channel) _blocks[blockOf(channel)].resize(blockSize);
}

BVAudioBuffer::SampleBuffer::SampleBuffer(BVDecodedAudio&& decoded)
    : _sampleCount(decoded.frames()),
      _channelCount(decoded.channelCount),
      _layout(ChannelLayout::PerChannel),
      _sampleRate(decoded.sampleRate),
      _blocks(std::move(decoded.channels)),
      _share(std::move(decoded.share)) {
    // The spare frames alone are no sound to play.
    if (_sampleCount == 0) *this = withoutSamples();
}

void BVAudioBuffer::SampleBuffer::setChannelLayout(ChannelLayout layout) {
    if (!isLoaded() || layout == _layout) {
        _layout = layout;
        return;
    }
    // A second full buffer exists during the copy. If allocating it throws, the present samples
    // are still untouched.
    SampleBuffer converted(_sampleCount, _channelCount, layout);
    for (int channel = 0; channel < _channelCount; ++channel) {
        for (int frame = 0; frame < _sampleCount; ++frame) converted.at(frame, channel) = at(frame, channel);
    }
    // The constructor sets neither of these; without them the rate would read 0 and the share
    // would be given up with the old samples.
    converted._sampleRate = _sampleRate;
    converted._share = std::move(_share);
    *this = std::move(converted);
}

BVAudioBuffer::SampleBuffer BVAudioBuffer::SampleBuffer::withoutSamples() const {
    // Built with 0 frames so that no block takes memory, then given the real count: 48000 frames
    // are still reported while isLoaded() is false. The budget share is not passed on.
    SampleBuffer empty(0, _channelCount, _layout);
    empty._sampleCount = _sampleCount;
    empty._sampleRate = _sampleRate;
    return empty;
}

std::shared_ptr<BVAudioBuffer> BVAudioBuffer::create(const std::string& path, ChannelLayout layout, Use use,
                                                     Target target) {
    return std::shared_ptr<BVAudioBuffer>(new BVAudioBuffer(path, layout, use, std::move(target)));
}

BVAudioBuffer::BVAudioBuffer(std::string path, ChannelLayout layout, Use use, Target target)
    : _sampleBuffer(std::make_shared<SampleBuffer>(0, 0, layout)),
      _filePath(std::move(path)),
      _use(use),
      _target(std::move(target)) {}

BVAudioBuffer::~BVAudioBuffer() = default;

// The completion holds a bare `this`, which works because the loader first checks the weak
// pointer. That needs an object owned by a shared_ptr, as create makes it.
void BVAudioBuffer::loadAsync(const std::function<void(bool)>& done) {
    _loading = true;
    BVAudioLoader::loadBufferAsync(
        _filePath, _sampleBuffer->getChannelLayout(), weak_from_this(),
        [this, done](auto samples, auto reader) {
            const bool ok = finishLoad(std::move(samples), std::move(reader));
            if (done) done(ok);
        },
        _use, _target);
}

bool BVAudioBuffer::loadSync() {
    _loading = true;
    BVAudioLoader::loadBufferSync(
        _filePath, _sampleBuffer->getChannelLayout(),
        [this](auto samples, auto reader) { finishLoad(std::move(samples), std::move(reader)); }, _use,
        _target);
    // finishLoad has already run here. A file without samples gives false, though loadAsync
    // reports true for it.
    return isLoaded();
}

bool BVAudioBuffer::finishLoad(std::unique_ptr<SampleBuffer> samples,
                               std::unique_ptr<juce::AudioFormatReader> reader) {
    _loading = false;
    if (!samples) {
        // A failed reload also drops the samples of an earlier load, while the rate from that load
        // stays.
        unload();
        BVCrashAnalytics::shared()->recordException("BVAudioBuffer failed to load audio at path: " +
                                                    _filePath);
        return false;
    }
    _sampleRate = samples->getSampleRate();
    _sampleBuffer = std::move(samples);
    _reader = std::move(reader);
    return true;
}

void BVAudioBuffer::unload() {
    _sampleBuffer = std::make_shared<SampleBuffer>(_sampleBuffer->withoutSamples());
}

void BVAudioBuffer::replaceSampleBuffer(std::unique_ptr<SampleBuffer> samples) {
    // Must not be null, since the getters dereference it unchecked. _sampleRate is not updated.
    _sampleBuffer = std::move(samples);
}

double BVAudioBuffer::getLenghtInSeconds() const {
    return _sampleRate > 0 ? getSampleCount() / _sampleRate : 0.0;
}

double BVAudioBuffer::playingRate(const BVSynthItem& item, double outputRate) {
    return item.isLoop() ? 0.0 : outputRate;
}
