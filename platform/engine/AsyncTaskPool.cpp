/*
 * Runs tasks on background threads, one `Worker` to a queue, and hands each completion to the
 * engine thread through the `Scheduler`. `enqueue` counts a job as pending and pushes it; a worker
 * thread takes it, runs it and posts the completion, after which the count drops. Jobs of a queue
 * are taken in the order given, but with several threads they can finish in another.
 */
#include "engine/AsyncTaskPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

struct Job {
    std::function<void()> task;
    std::function<void()> completion;
};

/// The threads of one queue, started with its first task.
class Worker {
public:
    void setThreads(int threads) { _threads = threads; }

    void push(Job job, std::atomic<int>& pending) {
        const std::lock_guard lock(_mutex);
        _jobs.push_back(std::make_shared<Job>(std::move(job)));
        if (!std::exchange(_started, true)) {
            for (int thread = 0; thread < _threads; ++thread)
                std::thread([this, &pending] { work(pending); }).detach();
        }
        _wake.notify_one();
    }

private:
    std::shared_ptr<Job> next() {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return !_jobs.empty(); });
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        return job;
    }

    [[noreturn]] void work(std::atomic<int>& pending) {
        for (;;) {
            auto job = next();
            try {
                job->task();
            } catch (const std::exception& error) {
                // The job goes on to its completion all the same, so the count still comes down.
                std::fprintf(stderr, "zembrak: a background task failed: %s\n", error.what());
            }
            Ref::drainPool();
            // Moved whole, so that what the closures hold is released on the engine thread.
            Scheduler::shared().runOnEngineThread([job = std::move(job), &pending] {
                if (job->completion) job->completion();
                // After the completion, so that one which enqueues more takes the count from 1 to
                // 2 and back to 1, and the pool does not look idle in between.
                --pending;
            });
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _jobs;
    bool _started = false;
    int _threads = 1;
};

/// Enough to decode a kit several times faster than in turn, and few enough to leave the cores that draw and
/// sound their share.
int decodingThreads() {
    constexpr int kMost = 4;
    // 16 cores give 4 threads and 6 give 3; an unknown number is reported as 0 and gives 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, kMost);
}

}  // namespace

struct AsyncTaskPool::State {
    // Sized by `Decode`, which must stay the last queue.
    std::array<Worker, static_cast<size_t>(Queue::Decode) + 1> workers;
    std::atomic<int> pending{0};
};

AsyncTaskPool::AsyncTaskPool() : _state(std::make_unique<State>()) {
    _state->workers[static_cast<size_t>(Queue::Decode)].setThreads(decodingThreads());
}

AsyncTaskPool& AsyncTaskPool::shared() {
    // Never deleted, because the detached threads use it until the process ends.
    static auto* pool = new AsyncTaskPool;
    return *pool;
}

void AsyncTaskPool::enqueue(Queue queue, std::function<void()> task, std::function<void()> completion) {
    ++_state->pending;
    _state->workers[static_cast<size_t>(queue)].push({std::move(task), std::move(completion)},
                                                     _state->pending);
}

bool AsyncTaskPool::isIdle() const {
    return _state->pending == 0;
}

}  // namespace engine
