#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>

#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/BVSynthItem.h"

/// One decoded item. It answers the item's note, on the MIDI channel that is the item's page.
/// Its settings may change on one thread while another plays it.
class BVSamplerSound final : public juce::SynthesiserSound {
public:
    using Ptr = juce::ReferenceCountedObjectPtr<BVSamplerSound>;

    /// Takes the samples over, as they were decoded; they must hold at least one frame.
    BVSamplerSound(BVDecodedAudio&& decoded, const BVSynthItem& item)
        : _decoded(std::move(decoded)),
          _data(blocksOf(_decoded).data(), _decoded.channelCount,
                _decoded.frames() + BVDecodedAudio::kSpareFrames),
          _note(item.getNote()),
          _channel(item.getPage()),
          _looping(item.isLoop()) {}

    bool appliesToNote(int note) override { return note == _note; }
    bool appliesToChannel(int channel) override { return channel == _channel; }

    double getSampleRate() const { return _decoded.sampleRate; }
    /// In frames. The data has a spare one after these, for interpolation to read.
    int getLength() const { return _decoded.frames(); }
    const juce::AudioBuffer<float>* getAudioData() const { return &_data; }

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
    static std::array<float*, 2> blocksOf(BVDecodedAudio& decoded) {
        return {decoded.channels[0].data(), decoded.channels[1].data()};
    }

    BVDecodedAudio _decoded;
    /// Refers to the decoded blocks, without a copy.
    const juce::AudioBuffer<float> _data;
    const int _note;
    const int _channel;
    std::atomic<bool> _looping;
    std::atomic<float> _speed = 1.0f;
    std::atomic<float> _volume = 1.0f;
};
