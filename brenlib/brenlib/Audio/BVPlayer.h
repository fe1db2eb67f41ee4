#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "brenlib/Misc/BVEventBus.h"
#include "engine/Lifetime.h"
#include "engine/Subscription.h"
#include "juce/OutputDevice.h"

class BVPlayerImplementation;

/// Plays one audio file. A file that cannot be read plays silence and has length 0. Nothing announces
/// the end of the file: watch the fraction and `isPlaying`. Callbacks may destroy the player.
/// Engine thread only. Needs an initialised audio engine.
class BVPlayer {
public:
    virtual ~BVPlayer();

    /// Starts from the current position; a playing player just goes on.
    virtual void play();
    virtual void pause();
    /// Stops and rewinds.
    virtual void stop();
    virtual void resume();
    virtual bool isPlaying() const;
    bool isReady() const;

    virtual double getLengthInSeconds();
    virtual double getSourceSampleRate();

    /// Changes tempo and pitch together.
    virtual void setSpeed(double speed);
    virtual double getSpeed();
    virtual void setLooping(bool looping);
    virtual bool isLooping() const;
    /// Clamped to 0 … 1.
    virtual void setVolume(float volume);
    virtual float getVolume();

    /// "Percent" is a fraction of the length: 0 at the start, 1 or a little more after the end.
    virtual void setCurrentPositionPercent(float fraction);
    virtual void setCurrentPositionInSamples(int position);
    virtual void setCurrentPositionInSeconds(float seconds);
    virtual float getCurrentPositionPercent();
    virtual float getCurrentPositionInSeconds();
    virtual int getCurrentPositionInSamples();

    /// Called by `stop` on a playing player, before it stops.
    virtual void setStopTrackCallback(std::function<void(bool)> callback);
    /// These two start the timer, and are called every frame from then on, playing or not.
    virtual void setTimeTrackCallback(std::function<void(float seconds)> callback);
    virtual void setTimeTrackPercentCallback(std::function<void(float fraction)> callback);

    /// The timer calls `update` once a frame.
    void resumeTimer();
    void stopTimer();
    virtual void update(float deltaSeconds);

    /// Follow the engine's back end. A new back-end player starts stopped, with default settings.
    virtual void createImplementation() = 0;
    virtual void destroyImplementation() = 0;

protected:
    BVPlayer();

    /// Null between two back ends; everything then does nothing, or reports 0.
    std::unique_ptr<BVPlayerImplementation> _implementation;
    engine::Lifetime _alive;

private:
    void seek(double position);

    int _rememberedPosition = 0;
    bool _stopFlag = false;
    /// From play or resume to pause, stop or the end of the back-end player, so that the sound card never
    /// skips queued sound of ours.
    std::optional<audio_output::StreamHold> _streamHold;
    std::function<void(bool)> _stopTrackCallback;
    std::function<void(float)> _timeTrackCallback;
    std::function<void(float)> _timeTrackPercentCallback;
    TokenHolder _subscription;
    engine::Subscription _timer;
};
