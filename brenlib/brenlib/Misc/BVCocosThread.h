#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Subscription.h"

/// Runs closures on the engine thread, at the next frame or after a delay in frame time. Tasks due
/// in the same frame run in the order they were queued; none runs while the app is in the
/// background. A task's name labels the crash report if it throws. Any thread may queue and cancel.
class BVCocosThread {
public:
    static BVCocosThread* getInstance();

    /// Joins the engine's scheduler. Tasks queued earlier wait until then.
    static void initialize();

    /// Returns the task's id; ids count from 1.
    static long invoke(const std::string& name, std::function<void()> closure);
    static long invoke(const std::string& name, float delaySeconds, std::function<void()> closure);

    /// False when the task is no longer queued, which includes being due in the running frame.
    static bool cancelInvoke(long id);

    /// As `invoke`, for a task that ends with its holder: once the subscription is gone the closure
    /// never runs, not even later in the running frame.
    [[nodiscard]] static engine::Subscription invokeScoped(const std::string& name, float delaySeconds,
                                                           std::function<void()> closure);

    /// The per-frame step. Engine thread only.
    void update(float deltaSeconds);

private:
    struct Task {
        std::string name;
        long id;
        float delay;
        std::function<void()> closure;
    };

    BVCocosThread() = default;
    std::vector<Task> takeDueTasks(float deltaSeconds);

    long _nextId = 1;
    std::mutex _mutex;
    std::list<Task> _tasks;
    engine::Subscription _frames;
};
