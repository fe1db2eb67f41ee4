/*
 * Drives the app through its Java host class and gives tests frames, sound and restarts. A restart
 * is a forked child that shares the test's data folder but none of its later memory, and reports
 * back through its exit status.
 */
#include "support/AppDriver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Jni.h"
#include "engine/Scene.h"
#include "juce/OutputDevice.h"

namespace support {
namespace {

constexpr const char* kHostClass = "zembrak/host/Host";

}  // namespace

void AppDriver::launch(std::vector<std::string> options) {
    startJava(std::move(options));
    if (!engine::jni::callStatic<bool>(kHostClass, "launch"))
        throw std::runtime_error("the app did not launch");
    step(0);
}

std::string AppDriver::sceneName() {
    const engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene ? scene->getClassName() : "";
}

bool AppDriver::waitForScene(const std::string& className) {
    return waitUntil([&] { return sceneName() == className; });
}

void AppDriver::enterBackground() {
    engine::jni::callStatic(kHostClass, "setVisible", false);
}

void AppDriver::enterForeground() {
    engine::jni::callStatic(kHostClass, "setVisible", true);
}

Sound AppDriver::advanceWithAudio(float seconds) {
    Sound mix;
    // Rounds to whole frames, so less than half a frame gives no sound. Sound is pulled ahead of
    // each step, one frame's worth at a time.
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) {
        mix.append(Sound::pullSeconds(kFrame));
        step();
    }
    return mix;
}

void AppDriver::useRealTimeAudio() {
    audio_output::select(audio_output::Kind::Silent);
}

void AppDriver::useAudioBackEnd(const std::string& name) {
    setAsset("config/audio.json", R"({"config": {"engine": {"android": ")" + name + R"("}}})");
}

void AppDriver::inEarlierRun(const std::function<void()>& earlierRun) {
    ASSERT_EQ(runInOwnProcess(earlierRun), 0) << "the earlier run failed";
}

int AppDriver::runInOwnProcess(const std::function<void()>& run) {
    // Output still buffered at the fork would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // An exception becomes a failure here; otherwise it would unwind into the child's copy of
        // the test runner.
        EXPECT_NO_THROW(run());
        // Needed because _exit flushes no buffers.
        std::fflush(nullptr);
        ::_exit(HasFailure());
    }
    // Stays -1, which reads as a failure, if waitpid gives no status.
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

}  // namespace support
