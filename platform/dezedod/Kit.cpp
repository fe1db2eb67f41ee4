/*
 * Drives the shared `AudioGraph` through the app's lifecycle, with one atomic state that lets a
 * suspend count only while running and a resume only after a suspend.
 */
#include "dezedod/Kit.h"

#include <atomic>

#include "dezedod/AudioGraph.h"

namespace dezedod {
namespace {

enum class State { Off, Running, Suspended };

std::atomic<State> state = State::Off;

}  // namespace

void DzInit(const DzConfig&) {
    Dzi::AudioGraph::shared().openOutput();
    state = State::Running;
}

void DzUpdate() {
    Dzi::AudioGraph::shared().collectGarbage();
}

void DzSuspend() {
    if (state != State::Running) return;
    // Left before the output closes, while `DzResume` sets `Running` only after opening, so
    // `isRunning` is not true halfway through either.
    state = State::Suspended;
    Dzi::AudioGraph::shared().closeOutput();
}

void DzResume() {
    if (state != State::Suspended) return;
    Dzi::AudioGraph::shared().openOutput();
    state = State::Running;
}

void DzShutdown() {
    state = State::Off;
    Dzi::AudioGraph::shared().shutDown();
}

int Dzi::Audio::getNativeSampleRate() {
    return AudioGraph::shared().getSampleRate();
}

bool Dzi::Audio::isRunning() {
    return state == State::Running;
}

}  // namespace dezedod
