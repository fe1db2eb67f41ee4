/*
 * Decodes a file into a shared buffer in the background and, once that succeeds, builds the
 * playing chain on a view of its samples. When the buffer changes, the source is moved to the new
 * samples while the old ones are still held.
 */
#include "brenlib/Audio/Juce/BVJuceMemoryPlayerImplementation.h"

#include "brenlib/Audio/Juce/BVMemoryAudioSource.h"

namespace {

/// Refers to the samples without copying them. JUCE has no read-only view, but the source only reads.
juce::AudioBuffer<float> viewOf(const BVAudioBuffer::SampleBuffer& samples) {
    // The local array may go, since JUCE copies the pointers. It lists two channels, so the count
    // must not exceed 2.
    float* const blocks[] = {const_cast<float*>(samples.getBlock(0)),
                             const_cast<float*>(samples.getBlock(1))};
    return {blocks, samples.getChannelCount(), samples.getSampleCount()};
}

}  // namespace

BVJuceMemoryPlayerImplementation::BVJuceMemoryPlayerImplementation(BVJuceEngine* engine,
                                                                   const std::string& path,
                                                                   const std::function<void(bool)>& loaded)
    : BVJucePlayerImplementation(engine),
      _buffer(BVAudioBuffer::create(path, BVAudioBuffer::ChannelLayout::PerChannel)) {
    // Guarded, since others may keep the buffer alive after us.
    _buffer->loadAsync(_alive.guard([this, loaded](bool ok) {
        // Comes before `loaded`, so a caller that hears true already finds a chain to play.
        if (ok) setup();
        if (loaded) loaded(ok);
    }));
}

BVJuceMemoryPlayerImplementation::~BVJuceMemoryPlayerImplementation() {
    // The base destructor would do this too, but only after `_samples` is gone.
    tearDown();
}

std::unique_ptr<juce::PositionableAudioSource> BVJuceMemoryPlayerImplementation::createSource() {
    if (!_buffer->isLoaded()) return nullptr;
    _samples = _buffer->shareSampleBuffer();
    auto source = std::make_unique<BVMemoryAudioSource>(viewOf(*_samples), false);
    _memorySource = source.get();
    return source;
}

void BVJuceMemoryPlayerImplementation::audioBufferDidChange() {
    if (!_memorySource) return;
    std::shared_ptr<const BVAudioBuffer::SampleBuffer> samples = _buffer->shareSampleBuffer();
    // The old samples are let go only after this, or a block could read freed memory. Freeing them
    // outside the lock keeps the audio thread from waiting for it.
    withAudioHeld([&] { _memorySource->replaceSamples(viewOf(*samples)); });
    _samples = std::move(samples);
}
