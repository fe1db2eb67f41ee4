#pragma once

#include <memory>

class BVAudioBuffer;

/// A back end's file player. Engine thread only. Lengths and positions count frames of the file.
class BVPlayerImplementation {
public:
    virtual ~BVPlayerImplementation() = default;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    /// The file is open or decoded, and the player can run.
    virtual bool isReady() const = 0;
    virtual int getLengthInSamples() const = 0;
    virtual double getLengthInSeconds() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void setSpeed(double speed) = 0;
    virtual double getSpeed() const = 0;
    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;
    virtual void setCurrentPositionInSamples(int position) = 0;
    virtual int getCurrentPositionInSamples() const = 0;
    virtual double getSourceSampleRate() = 0;

    /// Null unless the player holds its whole file in memory.
    virtual std::shared_ptr<BVAudioBuffer> getAudioBuffer() { return nullptr; }
    /// The samples of that buffer were replaced: go on with the new ones from the same position.
    virtual void audioBufferDidChange() {}
};
