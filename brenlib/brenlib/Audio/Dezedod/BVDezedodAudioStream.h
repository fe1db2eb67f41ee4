#pragma once

#include <limits>
#include <memory>
#include <string>

#include "dezedod/DzCustomStream.h"

namespace juce {
class AudioFormatReader;
}

/// Decodes any file that BVJuceHelper reads for the kit: its first two channels, as 16-bit samples.
class BVDezedodAudioStream final : public dezedod::DzCustomStream {
public:
    /// Yields no more than the first `mostFrames` of the file.
    explicit BVDezedodAudioStream(std::string path, int mostFrames = std::numeric_limits<int>::max());
    ~BVDezedodAudioStream() override;

    void init() override;
    bool isFailed() const override { return _initialized && !_reader; }

    /// All 0 without a file.
    int getChannels() const override;
    int getSampleRate() const override;
    int getLength() const override;

    int read(std::int16_t* out, int frames) override;
    void setPlayPosition(int frame) override { _playPosition = frame; }
    int getPlayPosition() const override { return _playPosition; }

private:
    std::string _path;
    int _mostFrames;
    std::unique_ptr<juce::AudioFormatReader> _reader;
    int _playPosition = 0;
    bool _initialized = false;
};
