#include "brenlib/Audio/BVAudioLoader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <thread>

#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Misc/BVCocosThread.h"

namespace {

using SampleBuffer = BVAudioBuffer::SampleBuffer;

struct Decoded {
    std::unique_ptr<SampleBuffer> samples;
    std::unique_ptr<juce::AudioFormatReader> reader;
};

Decoded decode(const std::string& path, BVAudioBuffer::ChannelLayout layout) {
    std::unique_ptr<juce::AudioFormatReader> reader = BVJuceHelper::createReaderFor(path);
    if (!reader || reader->lengthInSamples > BVAudioBuffer::kMaxFrames) return {};

    const int frames = static_cast<int>(reader->lengthInSamples);
    auto samples = std::make_unique<SampleBuffer>(frames, static_cast<int>(reader->numChannels),
                                                  BVAudioBuffer::ChannelLayout::PerChannel);
    if (samples->isLoaded()) {
        float* const blocks[] = {samples->getBlock(0), samples->getBlock(1)};
        // What a damaged file does not deliver stays silent.
        reader->read(blocks, samples->getChannelCount(), 0, frames);
    }
    samples->setChannelLayout(layout);
    return {std::move(samples), std::move(reader)};
}

}  // namespace

void BVAudioLoader::loadBufferSync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                   const Completion& done) {
    Decoded decoded = decode(path, layout);
    done(std::move(decoded.samples), std::move(decoded.reader));
}

void BVAudioLoader::loadBufferAsync(const std::string& path, BVAudioBuffer::ChannelLayout layout,
                                    const std::weak_ptr<BVAudioBuffer>& owner, const Completion& done) {
    std::thread([path, layout, owner, done = done]() mutable {
        auto decoded = std::make_shared<Decoded>(decode(path, layout));
        // Moved, so that what `done` holds is never released on this thread.
        BVCocosThread::invoke("bv_audio_buffer_load_completion",
                              [owner, decoded = std::move(decoded), done = std::move(done)] {
                                  const std::shared_ptr<BVAudioBuffer> buffer = owner.lock();
                                  if (buffer && done)
                                      done(std::move(decoded->samples), std::move(decoded->reader));
                              });
    }).detach();
}
