/*
 * Copies a decoded buffer to the kit as interleaved floats, scaled by an ADSR envelope. Starts and
 * stops arrive as one atomic request, which the render thread takes up in `read`, `isDone` or
 * `isReleasing`. `read` goes through the buffer in runs, each ending where the request or the
 * buffer ends, and wraps to the start while passes remain. The rest of the state has no lock, so
 * it belongs to the render thread.
 */
#include "brenlib/Audio/Dezedod/BVDezedodBufferSource.h"

#include <algorithm>
#include <limits>

#include "brenlib/Audio/BVSynthesizerImplementation.h"

namespace {

constexpr float kDecaySeconds = 0.1f;
constexpr float kSustainLevel = 1.0f;

}  // namespace

void BVDezedodBufferSource::setAudioBuffer(const std::shared_ptr<BVAudioBuffer>& buffer) {
    _samples = buffer && buffer->isLoaded() ? buffer->shareSampleBuffer() : nullptr;
    _info = {};
    if (!_samples) return;
    _info = {.channels = _samples->getChannelCount(),
             .sampleRate = buffer->getSampleRate(),
             .blockCount = _samples->getSampleCount(),
             .loopEnd = _samples->getSampleCount()};

    const auto rampSeconds = static_cast<float>(BVSynthesizerImplementation::kRampFrames / _info.sampleRate);
    _envelope.setSampleRate(_info.sampleRate);
    _envelope.setParameters({rampSeconds, kDecaySeconds, kSustainLevel, rampSeconds});
}

void BVDezedodBufferSource::takeRequest() {
    if (_request == Request::None) return;
    // There is one slot, so the latest request wins: a play and a stop between two blocks leave
    // only the release, and an idle envelope then stays idle.
    _releasing = _request.exchange(Request::None) == Request::Release;
    // Left set, this would make `applyEnvelopeToBuffer` skip the release ramp.
    _sustaining = false;
    if (_releasing) {
        _envelope.noteOff();
    } else {
        _envelope.noteOn();
    }
}

int BVDezedodBufferSource::read(float* out, int frames) {
    if (!_samples) return 0;
    takeRequest();
    wrapIfLooping();
    int written = 0;
    // With 1000 frames looping from 900, a request for 512 takes 100, wraps, then takes 412. An
    // empty buffer gives 0 frames, looping or not.
    while (written < frames && _blockPosition < _info.blockCount) {
        const int count = std::min(frames - written, _info.blockCount - _blockPosition);
        float* const run = out + written * _info.channels;
        copyFrames(run, count);
        applyEnvelopeToBuffer(run, _info.channels, count);
        written += count;
        _blockPosition += count;
        wrapIfLooping();
    }
    return written;
}

void BVDezedodBufferSource::wrapIfLooping() {
    if (_blockPosition < _info.blockCount || !isLooping()) return;
    _blockPosition = 0;
    // Held at the maximum, since an endless loop could overflow the count.
    if (_currentLoop < std::numeric_limits<int>::max()) ++_currentLoop;
}

void BVDezedodBufferSource::copyFrames(float* out, int count) const {
    if (_samples->getChannelLayout() == BVAudioBuffer::ChannelLayout::Interleaved) {
        std::copy_n(_samples->getBlock(0) + _blockPosition * _info.channels, count * _info.channels, out);
        return;
    }
    const float* left = _samples->getBlock(0) + _blockPosition;
    if (_info.channels == 1) return void(std::copy_n(left, count, out));
    const float* right = _samples->getBlock(1) + _blockPosition;
    for (int frame = 0; frame < count; ++frame) {
        *out++ = left[frame];
        *out++ = right[frame];
    }
}

void BVDezedodBufferSource::applyEnvelopeToBuffer(float* frames, int channels, int count) {
    // At full level the samples pass unchanged, so the stepping ends there until the next request.
    for (int frame = 0; frame < count && !_sustaining; ++frame) {
        const float level = _envelope.getNextSample();
        for (int channel = 0; channel < channels; ++channel) *frames++ *= level;
        _sustaining = level == kSustainLevel && !_releasing;
    }
}

bool BVDezedodBufferSource::isDone() {
    // Taken first, or a play on an idle envelope would count as done before its attack began.
    takeRequest();
    return !_samples || !_envelope.isActive() || (!isLooping() && _blockPosition >= _info.blockCount);
}

bool BVDezedodBufferSource::isReleasing() {
    takeRequest();
    return _releasing;
}

void BVDezedodBufferSource::reset() {
    _request = Request::None;
    _envelope.reset();
    _releasing = _sustaining = _loopReleased = false;
    _blockPosition = _currentLoop = 0;
}

void BVDezedodBufferSource::setLoop(int start, int end) {
    _info.loopStart = start;
    _info.loopEnd = end;
}

void BVDezedodBufferSource::getLoop(int& start, int& end) const {
    start = _info.loopStart;
    end = _info.loopEnd;
}
