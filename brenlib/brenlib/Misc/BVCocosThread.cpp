#include "brenlib/Misc/BVCocosThread.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"
#include "engine/Scheduler.h"

BVCocosThread* BVCocosThread::getInstance() {
    // Never destroyed: other threads may still queue tasks while the process exits.
    static auto* const instance = new BVCocosThread;
    return instance;
}

void BVCocosThread::initialize() {
    getInstance()->_frames =
        engine::Scheduler::shared().scheduleUpdate([](float seconds) { getInstance()->update(seconds); });
}

long BVCocosThread::invoke(const std::string& name, std::function<void()> closure) {
    return invoke(name, 0, std::move(closure));
}

long BVCocosThread::invoke(const std::string& name, float delaySeconds, std::function<void()> closure) {
    BVCocosThread& self = *getInstance();
    const std::lock_guard lock(self._mutex);
    self._tasks.push_back({name, self._nextId, delaySeconds, std::move(closure)});
    return self._nextId++;
}

bool BVCocosThread::cancelInvoke(long id) {
    if (id <= 0) return false;
    BVCocosThread& self = *getInstance();
    // Outlives the lock: what the closure captured may queue or cancel tasks as it dies.
    std::function<void()> cancelled;
    const std::lock_guard lock(self._mutex);
    const auto task = std::ranges::find(self._tasks, id, &Task::id);
    if (task == self._tasks.end()) return false;
    cancelled.swap(task->closure);
    self._tasks.erase(task);
    return true;
}

engine::Subscription BVCocosThread::invokeScoped(const std::string& name, float delaySeconds,
                                                 std::function<void()> closure) {
    const auto wanted = std::make_shared<std::atomic<bool>>(true);
    const long id = invoke(name, delaySeconds, [wanted, closure = std::move(closure)] {
        if (*wanted) closure();
    });
    return engine::Subscription([wanted, id] {
        *wanted = false;
        cancelInvoke(id);
    });
}

void BVCocosThread::update(float deltaSeconds) {
    for (const Task& task : takeDueTasks(deltaSeconds)) {
        try {
            task.closure();
        } catch (const std::exception& exception) {
            BVCrashAnalytics::shared()->recordException("Brenlib - CocosThread - " + task.name, exception);
        }
    }
}

std::vector<BVCocosThread::Task> BVCocosThread::takeDueTasks(float deltaSeconds) {
    std::vector<Task> due;
    const std::lock_guard lock(_mutex);
    for (auto task = _tasks.begin(); task != _tasks.end();) {
        if (task->delay > 0) {
            (task++)->delay -= deltaSeconds;
        } else {
            due.push_back(std::move(*task));
            task = _tasks.erase(task);
        }
    }
    return due;
}
