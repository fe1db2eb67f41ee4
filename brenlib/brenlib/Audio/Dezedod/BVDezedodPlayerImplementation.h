#pragma once

#include "brenlib/Audio/BVPlayerImplementation.h"

namespace dezedod::Dzi {
class Sound;
}

/// What the two players of the Dezedod back end share: a transport over one kit sound. The kit has no pause,
/// so pausing stops the sound and puts it back where it stood. Without a sound, everything does nothing or
/// reports 0.
class BVDezedodPlayerImplementation : public BVPlayerImplementation {
public:
    void play() override;
    void pause() override;
    bool isReady() const override { return sound() != nullptr; }
    bool isPlaying() const override;

    void setCurrentPositionInSamples(int position) override;
    int getCurrentPositionInSamples() const override;

    void setSpeed(double speed) override;
    double getSpeed() const override;
    void setLooping(bool looping) override;
    bool isLooping() const override;
    void setVolume(float volume) override;
    float getVolume() const override;

protected:
    virtual dezedod::Dzi::Sound* sound() const = 0;

    int _rememberedPosition = 0;
    bool _paused = false;
};
