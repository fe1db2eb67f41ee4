#pragma once

#include <functional>
#include <memory>

namespace engine {

/// Queues of background work, each with one thread, so that a queue keeps its order; but `Decode`.
class AsyncTaskPool {
public:
    /// `Scan` is for walking folders that may be large, and `Files` for writing packages and takes, so
    /// that short reads on `IO` never wait for either. Writes on `Files` keep their order. `Decode` is for
    /// decoding samples, on a few threads at once, so that a kit takes a fraction of the time of its files
    /// in turn; its tasks keep no order among themselves.
    enum class Queue { IO, Network, Other, Scan, Files, Decode };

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
