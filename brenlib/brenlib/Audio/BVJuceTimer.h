#pragma once

#include <functional>
#include <memory>

#include "brenlib/Misc/BVEventBus.h"

/// A repeating timer. It is set up on the engine thread but ticks on JUCE's message thread, so a
/// callback hands anything that touches the scene to the engine thread. Late ticks are merged. It
/// rests while the app is in the background, and goes on in the foreground with what was left of
/// the interval.
class BVJuceTimer {
public:
    BVJuceTimer();
    /// Waits for a tick that is under way.
    ~BVJuceTimer();
    BVJuceTimer(const BVJuceTimer&) = delete;
    BVJuceTimer& operator=(const BVJuceTimer&) = delete;

    /// The callback applies from the next tick, the interval from the next `start`. Waits for a tick
    /// that is under way, so hold no lock that the callback takes.
    void setTimerCallback(float intervalMilliseconds, std::function<void()> callback);
    /// Starts counting from now, in whole milliseconds, also when already running.
    void start();
    /// No new tick begins after this; one under way runs to its end.
    void stop();

private:
    class Ticker;

    float _interval = 1.0f;
    std::shared_ptr<Ticker> _ticker;
    TokenHolder _events;
};
