#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>

#include "brenlib/Audio/BVSynthItem.h"
#include "brenlib/Audio/BVSynthesizerImplementation.h"

/// One decoded item. It answers the item's note, on the MIDI channel that is the item's page.
/// Its settings may change on one thread while another plays it.
class BVSamplerSound final : public juce::SamplerSound {
public:
    using Ptr = juce::ReferenceCountedObjectPtr<BVSamplerSound>;

    /// Decodes all of `reader`, which must hold at least one frame.
    BVSamplerSound(juce::AudioFormatReader& reader, const BVSynthItem& item)
        : SamplerSound({}, reader, juce::BigInteger().setBit(item.getNote()), item.getNote(),
                       kRampFrames / reader.sampleRate, kRampFrames / reader.sampleRate,
                       // A frame more, so that rounding cannot cost the last one.
                       static_cast<double>(reader.lengthInSamples + 1) / reader.sampleRate),
          _sampleRate(reader.sampleRate),
          _length(static_cast<int>(reader.lengthInSamples)),
          _channel(item.getPage()),
          _looping(item.isLoop()) {}

    bool appliesToChannel(int channel) override { return channel == _channel; }

    double getSampleRate() const { return _sampleRate; }
    /// In frames. The data has spare ones after these, for interpolation to read.
    int getLength() const { return _length; }

    bool isLooping() const { return _looping; }
    void setLooping(bool looping) { _looping = looping; }

    /// A value that cannot be played (not finite, or a speed below 0) is ignored.
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) {
        if (std::isfinite(speed) && speed >= 0) _speed = speed;
    }
    float getVolume() const { return _volume; }
    void setVolume(float volume) {
        if (std::isfinite(volume)) _volume = volume;
    }

private:
    static constexpr int kRampFrames = BVSynthesizerImplementation::kRampFrames;

    const double _sampleRate;
    const int _length;
    const int _channel;
    std::atomic<bool> _looping;
    std::atomic<float> _speed = 1.0f;
    std::atomic<float> _volume = 1.0f;
};
