/*
 * Hands each vibration to a static method of the app's Java activity, in a task queued on the
 * shared pool.
 */
#include "brenlib/Misc/BVVibrator.h"

#include "engine/AsyncTaskPool.h"
#include "engine/Jni.h"

namespace brenlib {

namespace {

class Vibrator_Android final : public Vibrator {
    void doVibration(int milliseconds) override {
        engine::AsyncTaskPool::shared().enqueue(engine::AsyncTaskPool::Queue::Other, [milliseconds] {
            engine::jni::callStatic("com/brenvikstudios/brenlib/activity/BrenlibActivity", "vibrate",
                                    milliseconds);
        });
    }
};

}  // namespace

std::unique_ptr<Vibrator> Vibrator::createForPlatform() {
    return std::make_unique<Vibrator_Android>();
}

void Vibrator::vibrate(int milliseconds) {
    // Checked before the task is queued, so disabling does not take back a vibration that is
    // already waiting.
    if (_enabled) doVibration(milliseconds);
}

}  // namespace brenlib
