/*
 * Produces beats from a repeating timer and can halt within a beat and finish it later. Regular
 * beats pass through tick, which checks the flags, while resumeBeat delivers one beat itself and
 * then restarts the timer through setBpm.
 */
#include "Audio/TBXMetronome.h"

#include <algorithm>

#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

constexpr const char* kTag = "TBXMetronome";
constexpr float kSecondsPerMinute = 60;
constexpr float kMillisecondsPerSecond = 1000;

}  // namespace

Metronome::~Metronome() {
    cancelResume();
}

float Metronome::beatSeconds() const {
    // At 120 beats a minute this gives 0.5 seconds, which setBpm passes on as 500 milliseconds.
    return kSecondsPerMinute / static_cast<float>(_bpm);
}

Metronome* Metronome::setBpm(int bpm) {
    _bpm = std::max(bpm, 1);
    _timer.setTimerCallback(beatSeconds() * kMillisecondsPerSecond, [this] { tick(); });
    // The timer runs from here, but tick drops its beats until start has set _running.
    _timer.start();
    return this;
}

void Metronome::start() {
    _running = true;
    _timer.start();
}

void Metronome::tick() {
    if (!_running || _paused || !_onBeat) return;
    if (_beats != 0) BVDebug::log(kTag, "TICK");
    _onBeat();
}

void Metronome::pauseBeat(float elapsed, int) {
    _timer.stop();
    // At 60 beats a minute, 0.25 seconds into a beat leaves 0.75. An overdue beat leaves 0, never
    // a negative delay.
    _remainingBeatTime = std::max(beatSeconds() - elapsed, 0.0f);
}

void Metronome::resumeBeat(int bpm) {
    cancelResume();
    _pendingResumeId =
        BVCocosThread::invoke("TBXMetronomeResumeBeat", _remainingBeatTime, _resuming.guard([this, bpm] {
            _pendingResumeId = 0;
            if (!_onBeat) return;
            _onBeat();
            setBpm(bpm);
        }));
}

void Metronome::cancelResume() {
    if (_pendingResumeId == 0) return;
    // A task that is due in the running frame can no longer be cancelled, only disarmed.
    _resuming.revoke();
    BVCocosThread::cancelInvoke(_pendingResumeId);
    BVDebug::log(kTag, "Cancel Invoke: " + std::to_string(_pendingResumeId));
    _pendingResumeId = 0;
}

}  // namespace tbx
