#pragma once

#include <functional>
#include <memory>

#include "engine/Subscription.h"

namespace engine {

/// Runs work at each frame. It stands still while the app is in the background.
class Scheduler {
public:
    static Scheduler& shared();

    /// Calls `update` every frame with the frame's time in seconds, in the order of scheduling.
    /// Engine thread only.
    Subscription scheduleUpdate(std::function<void(float)> update);
    /// Runs `call` at the end of the next frame's updates. Any thread.
    void runOnEngineThread(std::function<void()> call);

    /// One frame; the director's to call.
    void update(float seconds);

private:
    Scheduler();
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
