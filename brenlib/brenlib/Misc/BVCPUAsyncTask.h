#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/// Work that is started now and waited for later.
class BVBaseAsyncTask {
public:
    virtual ~BVBaseAsyncTask() = default;
    virtual void dispatch() = 0;
    virtual void join() = 0;
};

/// Runs one function on several threads at once, each call with its worker's index. The function
/// brings its own locks, and must not join, dispatch or destroy its pool.
class BVCPUAsyncTask : public BVBaseAsyncTask {
public:
    using Task = std::function<void(unsigned index, unsigned count)>;

    BVCPUAsyncTask() = default;
    BVCPUAsyncTask(unsigned count, const Task& task);
    /// Waits for a run that is under way.
    ~BVCPUAsyncTask() override;

    /// Waits for a run that is under way, then replaces the workers.
    void setTask(unsigned count, const Task& task);
    /// Starts a run on every worker, after that worker's previous run.
    void dispatch() override;
    void join() override;
    bool idle() const;

private:
    class Worker {
    public:
        Worker(unsigned index, Task task, BVCPUAsyncTask* owner);
        ~Worker();
        void dispatch();
        bool idle() const { return _idle; }

    private:
        unsigned _index;
        Task _task;
        BVCPUAsyncTask* _owner;
        std::thread _thread;
        std::atomic<bool> _idle = true;
    };

    std::mutex _mutex;
    std::condition_variable _condition;
    std::vector<std::unique_ptr<Worker>> _workers;
};
