#pragma once

#include <string>

#include "brenlib/Audio/Dezedod/BVDezedodPlayerImplementation.h"
#include "dezedod/DzSound.h"

/// Plays a file through a stream sound of the kit. Never ready if the file cannot be read.
class BVDezedodStreamedPlayerImplementation final : public BVDezedodPlayerImplementation {
public:
    /// Plays no more than the first `mostFrames` of the file.
    BVDezedodStreamedPlayerImplementation(const std::string& path, int mostFrames);
    ~BVDezedodStreamedPlayerImplementation() override;

    void stop() override;
    /// Starts a stopped player too.
    void resume() override;

    int getLengthInSamples() const override { return _sound ? _sound->getLength() : 0; }
    double getLengthInSeconds() const override;
    double getSourceSampleRate() override { return _sound ? _sound->getSampleRate() : 0.0; }

private:
    dezedod::Dzi::Sound* sound() const override { return _sound.get(); }

    dezedod::Dzi::Owned<dezedod::DzSound> _sound;
};
