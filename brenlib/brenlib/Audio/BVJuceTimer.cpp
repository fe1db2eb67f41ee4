#include "brenlib/Audio/BVJuceTimer.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

#include "brenlib/Misc/BVEvents.h"

/// JUCE's timer only wakes us; the ticks are counted against the clock here. Left to itself it comes
/// up to 100 ms early the first time and a little late ever after, which a metronome cannot have.
class BVJuceTimer::Ticker final : private juce::Timer {
public:
    void setCallback(std::function<void()> callback) {
        const std::lock_guard lock(_callbackMutex);
        _callback.swap(callback);
    }

    void start(std::chrono::milliseconds period) {
        const std::lock_guard lock(_scheduleMutex);
        _period = period;
        _due = Clock::now() + period;
        _running = true;
        _rest = period;
        if (!_resting) wakeWhenDue();
    }

    void stop() {
        const std::lock_guard lock(_scheduleMutex);
        _running = false;
        stopTimer();
    }

    /// Keeps what is left of the interval for `goOn`.
    void rest() {
        const std::lock_guard lock(_scheduleMutex);
        if (std::exchange(_resting, true)) return;
        stopTimer();
        _rest = std::max(_due - Clock::now(), Clock::duration::zero());
    }

    void goOn() {
        const std::lock_guard lock(_scheduleMutex);
        if (!std::exchange(_resting, false) || !_running) return;
        _due = Clock::now() + _rest;
        wakeWhenDue();
    }

private:
    using Clock = std::chrono::steady_clock;

    void timerCallback() override {
        const std::lock_guard lock(_callbackMutex);
        if (!takeDueTick()) return;
        // A copy, since the callback may replace itself.
        if (const std::function<void()> callback = _callback) callback();
    }

    bool takeDueTick() {
        const std::lock_guard lock(_scheduleMutex);
        if (!_running || _resting) return false;
        const Clock::time_point now = Clock::now();
        const bool due = now >= _due;
        if (due) _due += _period * ((now - _due) / _period + 1);
        wakeWhenDue();
        return due;
    }

    void wakeWhenDue() {
        startTimer(
            static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(_due - Clock::now()).count()));
    }

    std::recursive_mutex _callbackMutex;
    std::function<void()> _callback;

    /// Apart from the callback's, so that `stop` never waits for a tick.
    std::mutex _scheduleMutex;
    std::chrono::milliseconds _period{};
    Clock::time_point _due;
    bool _running = false;
    bool _resting = false;
    /// While resting, what will be left of the interval when it goes on.
    Clock::duration _rest{};
};

BVJuceTimer::BVJuceTimer() : _ticker(std::make_shared<Ticker>()) {
    _events.listen<BVEvents::ApplicationDidEnterBackground>([this](const auto&) { _ticker->rest(); });
    _events.listen<BVEvents::ApplicationWillEnterForeground>([this](const auto&) { _ticker->goOn(); });
}

BVJuceTimer::~BVJuceTimer() {
    _ticker->stop();
    _ticker->setCallback(nullptr);
    // The message thread may have picked the ticker just before it stopped, so that thread releases it.
    juce::MessageManager::callAsync([ticker = std::move(_ticker)] {});
}

void BVJuceTimer::setTimerCallback(float intervalMilliseconds, std::function<void()> callback) {
    _interval = intervalMilliseconds;
    _ticker->setCallback(std::move(callback));
}

void BVJuceTimer::start() {
    constexpr float kLongestInterval = 24 * 60 * 60 * 1000;
    const float interval = _interval >= 1.0f ? std::min(_interval, kLongestInterval) : 1.0f;
    _ticker->start(std::chrono::milliseconds(static_cast<int>(interval)));
}

void BVJuceTimer::stop() {
    _ticker->stop();
}
