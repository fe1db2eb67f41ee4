/*
 * Gates a JUCE transport with a flag, so that stopping takes hold at the next block. `stop`
 * renders the coming 256 frames in advance, ramps them to silence and leaves the position as it
 * was; the block callback then adds that tail to its output until it is used up.
 */
#include "brenlib/Audio/Juce/BVTransportSource.h"

BVTransportSource::BVTransportSource(juce::PositionableAudioSource* source) {
    setSource(source, 0, nullptr, 0.0, kChannels);
}

void BVTransportSource::start() {
    // An empty block settles the gain, which would otherwise glide from its last audible value.
    AudioTransportSource::getNextAudioBlock({&_fade, 0, 0});
    AudioTransportSource::start();
    _open = true;
}

void BVTransportSource::stop() {
    if (isPlaying() && _prepared) {
        const juce::int64 position = getNextReadPosition();
        AudioTransportSource::getNextAudioBlock(juce::AudioSourceChannelInfo(_fade));
        // Rendering the tail moved the read position forward; without this, a restart would skip
        // those frames.
        setNextReadPosition(position);
        _fade.applyGainRamp(0, kFadeFrames, 1.0f, 0.0f);
        _fadeFramesPlayed = 0;
    }
    _open = false;
}

void BVTransportSource::prepareToPlay(int blockFrames, double sampleRate) {
    const juce::ScopedLock lock(_lock);
    // A source may rewind here, but the device starting again is no reason to.
    const juce::int64 position = getNextReadPosition();
    AudioTransportSource::prepareToPlay(blockFrames, sampleRate);
    setNextReadPosition(position);
    _fadeFramesPlayed = kFadeFrames;
    _prepared = true;
}

void BVTransportSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& info) {
    const juce::ScopedLock lock(_lock);
    if (_open) {
        AudioTransportSource::getNextAudioBlock(info);
    } else {
        info.clearActiveBufferRegion();
    }

    // Short blocks share the tail: at 100 frames each it goes out as 100, 100 and 56, after which
    // `count` is 0.
    const int count = std::min(info.numSamples, kFadeFrames - _fadeFramesPlayed);
    if (count == 0) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        info.buffer->addFrom(channel, info.startSample, _fade, channel, _fadeFramesPlayed, count);
    }
    _fadeFramesPlayed += count;
}
