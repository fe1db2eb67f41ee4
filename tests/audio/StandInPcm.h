#pragma once

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <functional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "juce/Pcm.h"

/// An output stream on a clock of its own, which plays its queue at the format's rate while time passes:
/// time passes only when the writer waits, idles, or a test says that rendering took a while. It keeps
/// every frame that it played, in order, so that a lost or doubled block shows, and it can be scripted to
/// round its queue up, refuse set-ups, stall, be suspended, or report underruns as servers do. Mono.
class StandInPcm final : public audio_output::Pcm {
public:
    // The script.
    /// The queue is granted in whole multiples of this.
    long queueGranularity = 1;
    /// Set-ups to refuse, from the next one on.
    int refusedSetUps = 0;
    /// A queue that runs dry stays running and is found empty, with no -EPIPE...
    bool reportsEmptyQueues = false;
    /// ...which then comes anyway at the next write, as from a server whose notice is late.
    bool lateUnderrunNotice = false;
    /// Takes nothing more, and says nothing.
    bool stalled = false;
    /// Keeps only a count of frames, for runs too long to keep.
    bool keepsFrames = true;
    /// The next wait for room ends this much later than the room came, as from a server that was kept from
    /// saying so; it plays on meanwhile.
    Clock::duration roomLateBy{};
    /// Stops the writer, at `stopsAt` on this stream's clock.
    std::stop_source stop;
    Clock::time_point stopsAt = Clock::time_point::max();
    /// Runs as each set-up begins, on the thread that makes it.
    std::function<void()> onSetUp;

    // What happened.
    std::vector<float> played;
    std::vector<long> grantedQueues;
    std::vector<std::thread::id> setUpThreads;
    int underruns = 0;

    /// As if rendering took this long.
    void advance(Clock::duration duration) {
        _now += duration;
        catchUp();
    }
    /// Gives -ESTRPIPE from now on; resuming works after `wakesAfter`.
    void suspend(Clock::duration wakesAfter) {
        catchUp();
        _state = Suspended;
        _wakesAt = _now + wakesAfter;
    }
    long queued() const { return _queued; }
    long granted() const { return grantedQueues.empty() ? 0 : grantedQueues.back(); }

    std::optional<Grant> grantFor(const audio_output::Format&, long periodFrames, long queueFrames) override {
        return Grant{.periodFrames = periodFrames, .queueFrames = roundUp(queueFrames)};
    }

    std::optional<Grant> setUp(const audio_output::Format& format, long periodFrames,
                               long queueFrames) override {
        setUpThreads.push_back(std::this_thread::get_id());
        if (onSetUp) onSetUp();
        catchUp();
        drop();
        _dry = false;
        _ahead = 0;
        _rate = format.sampleRate;
        _roomToReport = format.blockFrames;
        if (refusedSetUps > 0) {
            --refusedSetUps;
            _state = Unset;
            return std::nullopt;
        }
        const long queue = roundUp(queueFrames);
        grantedQueues.push_back(queue);
        _state = Prepared;
        return Grant{.periodFrames = periodFrames, .queueFrames = queue};
    }

    long write(const float* frames, long count) override {
        catchUp();
        if (const int error = failure()) return error;
        if (std::exchange(_noticeDue, false)) {
            _state = XRun;
            return -EPIPE;
        }
        const long taken = std::min(count, granted() - _queued + _ahead);
        if (taken == 0) return -EAGAIN;
        // What lands behind a server that ran on is never played.
        const long late = std::min(taken, _ahead);
        _ahead -= late;
        if (keepsFrames) _frames.insert(_frames.end(), frames + late, frames + taken);
        _queued += taken - late;
        _dry = false;
        if (_state == Prepared && _queued >= granted()) start();
        return taken;
    }

    long room() override {
        catchUp();
        if (const int error = failure()) return error;
        return granted() - _queued + _ahead;
    }

    State state() override {
        catchUp();
        return _state == Prepared ? State::Prepared : _state == Running ? State::Running : State::Other;
    }

    int start() override {
        if (_state != Prepared) return -EBADFD;
        _state = Running;
        _owed = 0;
        return 0;
    }

    int wait(std::chrono::milliseconds timeout) override {
        advance(std::exchange(roomLateBy, {}));
        const Clock::time_point end = _now + timeout;
        for (;;) {
            catchUp();
            if (const int error = failure()) return error;
            const long missing = _roomToReport - (granted() - _queued + _ahead);
            if (missing <= 0) return 1;
            if (_now >= end) return 0;
            // Until the server has played enough to make room, or the wait times out.
            const bool playing = _state == Running && !stalled;
            const auto untilRoom =
                std::chrono::microseconds(static_cast<long>(std::ceil((missing - _owed) * 1e6 / _rate)) + 1);
            _now = playing ? std::min<Clock::time_point>(end, _now + untilRoom) : end;
        }
    }

    int prepare() override {
        catchUp();
        if (_state == Suspended) return -ESTRPIPE;
        if (_state == Unset) return -EBADFD;
        drop();
        _state = Prepared;
        _dry = false;
        _ahead = 0;
        return 0;
    }

    int resume() override {
        catchUp();
        if (_state != Suspended) return -EBADFD;
        if (_now < _wakesAt) return -EAGAIN;
        _state = Running;
        return 0;
    }

    Clock::time_point now() override { return _now; }

    void idle(std::chrono::milliseconds duration, const std::stop_token& stop) override {
        if (!stop.stop_requested()) advance(duration);
    }

private:
    enum StreamState { Unset, Prepared, Running, XRun, Suspended };

    long roundUp(long frames) const {
        return (frames + queueGranularity - 1) / queueGranularity * queueGranularity;
    }

    int failure() const {
        if (_state == XRun) return -EPIPE;
        if (_state == Suspended) return -ESTRPIPE;
        if (_state == Unset) return -EBADFD;
        return 0;
    }

    void drop() {
        _frames.clear();
        _queued = 0;
    }

    /// Plays what the time since the last call asks for.
    void catchUp() {
        if (_now >= stopsAt) stop.request_stop();
        const std::chrono::duration<double> elapsed = _now - _caughtUpTo;
        _caughtUpTo = _now;
        if (_state != Running || stalled) return;
        _owed += elapsed.count() * _rate;
        const long due = static_cast<long>(_owed);
        const long taken = std::min(due, _queued);
        _owed -= taken;
        _queued -= taken;
        if (keepsFrames) {
            played.insert(played.end(), _frames.begin(), _frames.begin() + taken);
            _frames.erase(_frames.begin(), _frames.begin() + taken);
        }
        if (due <= taken) return;
        _owed = 0;
        // Ran dry. A server that reports an empty queue runs on, and so shows more room than the queue holds.
        if (reportsEmptyQueues) _ahead = std::min(_ahead + due - taken, granted());
        if (std::exchange(_dry, true)) return;
        ++underruns;
        if (!reportsEmptyQueues) {
            _state = XRun;
        } else if (lateUnderrunNotice) {
            _noticeDue = true;
        }
    }

    Clock::time_point _now = Clock::now();
    Clock::time_point _caughtUpTo = _now;
    Clock::time_point _wakesAt;
    StreamState _state = Unset;
    int _rate = 48000;
    long _roomToReport = 128;
    long _queued = 0;
    long _ahead = 0;
    double _owed = 0;
    bool _noticeDue = false;
    bool _dry = false;
    std::deque<float> _frames;
};
