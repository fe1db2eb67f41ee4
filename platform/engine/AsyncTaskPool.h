#pragma once

#include <functional>
#include <memory>

namespace engine {

/// Three queues of background work, each with one thread, so that a queue keeps its order.
class AsyncTaskPool {
public:
    enum class Queue { IO, Network, Other };

    static AsyncTaskPool& shared();

    /// Runs `task` on the queue's thread, then `completion` on the engine thread, where both are
    /// destroyed. Any thread.
    void enqueue(Queue queue, std::function<void()> task, std::function<void()> completion = nullptr);
    /// Whether every task has run and every completion too.
    bool isIdle() const;

private:
    AsyncTaskPool();
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
