/*
 * Runs the update callbacks of a frame and then the calls queued from other threads. Only that
 * queue is under the mutex.
 */
#include "engine/Scheduler.h"

#include <mutex>

#include "engine/CallList.h"

namespace engine {

struct Scheduler::State {
    CallList<float> updates;
    std::mutex mutex;
    std::vector<std::function<void()>> handedOver;
};

Scheduler::Scheduler() : _state(std::make_unique<State>()) {}

Scheduler& Scheduler::shared() {
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

Subscription Scheduler::scheduleUpdate(std::function<void(float)> update) {
    return _state->updates.add(std::move(update));
}

void Scheduler::runOnEngineThread(std::function<void()> call) {
    const std::lock_guard lock(_state->mutex);
    _state->handedOver.push_back(std::move(call));
}

void Scheduler::update(float seconds) {
    _state->updates.call(seconds);

    std::unique_lock lock(_state->mutex);
    // Taken under the lock but run without it, so a call may queue another without deadlock; that
    // one waits for the next frame.
    const auto calls = std::exchange(_state->handedOver, {});
    lock.unlock();
    for (const auto& call : calls) call();
}

}  // namespace engine
