#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <string>

#include "brenlib/Audio/Juce/BVJucePlayerImplementation.h"

/// Streams a file through a read-ahead thread of its own. Always ready: a file that cannot be read
/// is silence of length 0.
class BVJuceStreamedPlayerImplementation final : public BVJucePlayerImplementation {
public:
    /// Plays no more than the first `mostFrames` of the file.
    BVJuceStreamedPlayerImplementation(BVJuceEngine* engine, std::string path, int mostFrames);
    ~BVJuceStreamedPlayerImplementation() override;

    double getSourceSampleRate() override;

private:
    bool isPlayerReady() const override { return true; }
    std::unique_ptr<juce::PositionableAudioSource> createSource() override;

    std::string _path;
    int _mostFrames;
    std::unique_ptr<juce::AudioFormatReader> _reader;
    juce::TimeSliceThread _readAheadThread{"BVJuceStreamedPlayerImplementation"};
};
