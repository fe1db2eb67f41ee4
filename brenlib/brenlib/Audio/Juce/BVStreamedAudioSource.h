#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/// Plays a file that another thread reads ahead. That thread always goes round from the end of the
/// file to its start, and looping is decided here, so switching it loses nothing that was read.
/// It has no lock; its user keeps the audio thread out while changing it.
class BVStreamedAudioSource final : public juce::PositionableAudioSource {
public:
    /// Borrows both. The reader must hold at least one frame.
    BVStreamedAudioSource(juce::AudioFormatReader& reader, juce::TimeSliceThread& readAheadThread);

    void prepareToPlay(int blockFrames, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override;

    void setNextReadPosition(juce::int64 position) override;
    /// Runs on past the end of a file that does not loop.
    juce::int64 getNextReadPosition() const override;
    juce::int64 getTotalLength() const override { return _length; }
    bool isLooping() const override { return _looping; }
    void setLooping(bool looping) override { _looping = looping; }

private:
    void waitForReadAhead(const juce::AudioSourceChannelInfo& info);

    juce::BufferingAudioSource _readAhead;
    const juce::int64 _length;
    /// Where the present pass through the file began, on the read-ahead's endless time line.
    juce::int64 _passStart = 0;
    bool _looping = false;
};
