#pragma once

#include <atomic>
#include <functional>

#include "brenlib/Audio/BVJuceTimer.h"
#include "engine/Lifetime.h"

namespace tbx {

/// A beat source with no sound or view of its own. It is driven from the engine thread, but beats
/// arrive on the timer's thread: the callback hands anything that touches a scene to `BVCocosThread`.
/// Set the callback, then the tempo, then start it.
class Metronome {
public:
    /// Waits for a beat that is under way.
    ~Metronome();

    /// Not while it runs.
    void setOnBeat(const std::function<void()>& callback) { _onBeat = callback; }
    /// Also starts the timer, hence `setBpm(60)->stop()`. A tempo below 1 counts as 1.
    Metronome* setBpm(int bpm);
    /// Beats a bar; once set, every beat is logged.
    void setBeats(int beats) { _beats = beats; }

    /// Both make the next beat come one whole interval from now.
    void start();
    void reset() { start(); }
    /// Both drop beats while the timer keeps its schedule.
    void stop() { _running = false; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    /// Halts the timer `elapsed` seconds after the last beat, and keeps the rest of that beat.
    void pauseBeat(float elapsed, int bpm);
    /// Delivers the due beat after that rest, on the engine thread and even when stopped or paused, and
    /// goes on at `bpm`. A second call replaces a pending one.
    void resumeBeat(int bpm);

private:
    static constexpr int kDefaultBpm = 110;

    void tick();
    float beatSeconds() const;
    void cancelResume();

    std::function<void()> _onBeat;
    long _pendingResumeId = 0;
    std::atomic<bool> _running = false;
    std::atomic<bool> _paused = false;
    int _bpm = kDefaultBpm;
    std::atomic<int> _beats = 0;
    float _remainingBeatTime = 0;
    engine::Lifetime _resuming;
    /// Last, so that it has stopped before anything that a tick reads is destroyed.
    BVJuceTimer _timer;
};

}  // namespace tbx
