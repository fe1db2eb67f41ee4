#pragma once

#include <memory>

#include "brenlib/Audio/Dezedod/BVDezedodBufferSound.h"

/// One voice of the sampler. Without a buffer it does nothing. One thread at a time.
class BVDezedodBufferPlayer {
public:
    ~BVDezedodBufferPlayer();

    /// Replaces the sound with a new one, which has the default settings.
    void setAudioBuffer(std::shared_ptr<BVAudioBuffer> buffer);

    void play();
    /// Fades out, and counts as playing until it has.
    void stop();
    bool isPlaying() const { return _sound && _sound->isPlaying(); }

    void setSpeed(float speed);
    void setVolume(float volume);
    void setLoop(bool loop);

private:
    dezedod::Dzi::Owned<BVDezedodBufferSound> _sound;
    std::shared_ptr<BVAudioBuffer> _buffer;
};
