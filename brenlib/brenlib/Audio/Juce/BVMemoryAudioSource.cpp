/*
 * Copies blocks out of a buffer in memory over a region cleared first, so whatever the samples do
 * not reach stays silent. One position carries over between blocks; when looping, a block may need
 * several copies, each ending where the block or the samples end.
 */
#include "brenlib/Audio/Juce/BVMemoryAudioSource.h"

BVMemoryAudioSource::BVMemoryAudioSource(juce::AudioBuffer<float>& samples, bool looping)
    : _looping(looping) {
    _samples.makeCopyOf(samples);
}

BVMemoryAudioSource::BVMemoryAudioSource(juce::AudioBuffer<float>&& samples, bool looping)
    : _samples(std::move(samples)), _looping(looping) {}

void BVMemoryAudioSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& info) {
    info.clearActiveBufferRegion();
    const int length = _samples.getNumSamples();
    if (length == 0) return;

    for (int filled = 0; filled < info.numSamples && (_looping || _position < length);) {
        const int start = static_cast<int>(_position % length);
        const int count = std::min(info.numSamples - filled, length - start);
        for (int channel = 0; channel < info.buffer->getNumChannels(); ++channel) {
            const int source = _samples.getNumChannels() == 1 ? 0 : channel;
            if (source >= _samples.getNumChannels()) break;
            info.buffer->copyFrom(channel, info.startSample + filled, _samples, source, start, count);
        }
        _position += count;
        filled += count;
    }
    // Wraps after the block: 250 frames into 100 samples leave 50. Without looping the position
    // stays at the end, which keeps later blocks silent.
    if (_looping) _position %= length;
}
