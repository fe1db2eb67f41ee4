#pragma once

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/Sound.h"

namespace support {

/// The whole app, offscreen, on its real Java side.
class AppDriver : public EngineTest {
public:
    /// Launches it as ./run would with `options` (see `startJava`), and runs its first frame. Lay assets
    /// over the package and put files into the data folder before this.
    void launch(std::vector<std::string> options = {});

    /// The class name of the running scene; empty when there is none.
    static std::string sceneName();
    [[nodiscard]] bool waitForScene(const std::string& className);

    /// Through the activity, as minimising and restoring the window do.
    static void enterBackground();
    static void enterForeground();

    /// The audio device renders only what a test pulls: with `Sound::pull`, or here, where frames run for
    /// that long and the sound keeps pace with them. Returns the mix.
    Sound advanceWithAudio(float seconds);
    /// Before `launch`: a silent device that keeps real time instead, from which nothing can be pulled.
    static void useRealTimeAudio();
    /// Before the audio engine starts: the back end that its configuration names.
    void useAudioBackEnd(const std::string& name);

    /// For a restart: runs `earlierRun` in a process of its own on this test's data folder, and fails the
    /// test if anything in it fails. Call it before anything else has been started.
    void inEarlierRun(const std::function<void()>& earlierRun);
    /// The same for a run that may be killed: gives its wait status, which is 0 when nothing failed.
    static int runInOwnProcess(const std::function<void()>& run);
};

}  // namespace support
