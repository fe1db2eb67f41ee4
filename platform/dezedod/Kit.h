#pragma once

#include <jni.h>

/// A small audio kit that does its own mixing, on the devices of "juce/OutputDevice.h".
/// What is declared here is for the engine thread, except where noted.
namespace dezedod {

/// What the app knows of its host. The desktop's devices open without it.
struct DzConfig {
    JavaVM* javaVM = nullptr;
};

/// Opens the output and starts rendering.
void DzInit(const DzConfig& config);
/// Once a frame: frees what the render thread has finished with.
void DzUpdate();
/// Close the output and open it afresh. Sounds stand still in between, and keep taking commands.
void DzSuspend();
void DzResume();
/// Closes the output, ends every sound and forgets the render callback.
void DzShutdown();

namespace Dzi::Audio {

/// Of the output that was last open.
int getNativeSampleRate();
/// Between `DzInit` and `DzShutdown`, and not suspended. Any thread.
bool isRunning();

}  // namespace Dzi::Audio
}  // namespace dezedod
