#include "brenlib/Misc/BVCPUAsyncTask.h"

#include <algorithm>

BVCPUAsyncTask::BVCPUAsyncTask(unsigned count, const Task& task) {
    setTask(count, task);
}

BVCPUAsyncTask::~BVCPUAsyncTask() {
    BVCPUAsyncTask::join();
}

void BVCPUAsyncTask::setTask(unsigned count, const Task& task) {
    BVCPUAsyncTask::join();
    _workers.clear();
    for (unsigned index = 0; index < count; ++index) {
        _workers.push_back(std::make_unique<Worker>(index, task, this));
    }
}

void BVCPUAsyncTask::dispatch() {
    for (const auto& worker : _workers) worker->dispatch();
}

void BVCPUAsyncTask::join() {
    std::unique_lock lock(_mutex);
    _condition.wait(lock, [this] { return idle(); });
}

bool BVCPUAsyncTask::idle() const {
    return std::ranges::all_of(_workers, &Worker::idle);
}

BVCPUAsyncTask::Worker::Worker(unsigned index, Task task, BVCPUAsyncTask* owner)
    : _index(index), _task(std::move(task)), _owner(owner) {}

BVCPUAsyncTask::Worker::~Worker() {
    if (_thread.joinable()) _thread.join();
}

void BVCPUAsyncTask::Worker::dispatch() {
    if (_thread.joinable()) _thread.join();
    // Busy only once the thread exists, or a failed start would leave `join` waiting for ever. The lock
    // keeps a short run from reporting back before that.
    const std::lock_guard starting(_owner->_mutex);
    _thread = std::thread([this, count = static_cast<unsigned>(_owner->_workers.size())] {
        _task(_index, count);
        const std::lock_guard finishing(_owner->_mutex);
        _idle = true;
        _owner->_condition.notify_all();
    });
    _idle = false;
}
