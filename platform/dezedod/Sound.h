#pragma once

#include <cstdint>
#include <memory>

#include "dezedod/Allocatable.h"
#include "dezedod/AudioSource.h"

namespace dezedod::Dzi {

class SourceNode;

/// The transport of one sound. Calls return at once and take effect with the next block, but the getters
/// reflect them straight away. Any thread but the render thread, one at a time.
class Sound : public Allocatable {
public:
    /// A sound that is playing fades out first, as with `stop`.
    void destroy() final;

    /// From the play position.
    virtual void play();
    /// Falls silent within the next block.
    void stop();
    /// False again once the source is done; the play position then stays at its end.
    bool isPlaying() const;

    /// In frames of the source, clamped to its length.
    void setPlayPosition(int frame);
    void setPlayPositionMs(float milliseconds);
    int getPlayPosition() const;

    /// Linear.
    void setVolume(float volume);
    float getVolume() const;
    /// Changes tempo and pitch together. Ignores what is not a positive number: a sound that stood still
    /// could never end.
    void setSpeed(float speed);
    float getSpeed() const;
    void setLoopCount(int count);
    int getLoopCount() const;

    int getLength() const { return _length; }
    double getLengthMs() const;
    double getSampleRate() const { return _sampleRate; }
    /// A sound whose source is of no use has length 0, and never plays.
    bool isPlayable() const { return _length > 0; }

protected:
    Sound();
    ~Sound() override;

private:
    friend class GraphSound;

    void seek(double frame);

    std::unique_ptr<SourceNode> _node;
    int _length = 0;
    double _sampleRate = 0;
    bool _started = false;
    std::uint32_t _playSerial = 0;
    std::uint32_t _seekSerial = 0;
    int _seekTarget = 0;
};

/// A sound that the graph pulls from an audio source.
class GraphSound : public Sound {
protected:
    /// Every constructor calls this, once, with a source that lives as long as the sound.
    void subInit(AudioSource& source);
};

}  // namespace dezedod::Dzi
