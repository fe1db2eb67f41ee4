/*
 * Runs the Dezedod kit for the engine: brings it up, drives its update from the scheduler, and
 * makes the players and samplers that play through it. `initialize` comes first, since the stream
 * handler, the update and the render callback are set up there. The render callback leads to
 * `tap`, which copies each mixed block to the output callback; `_callbackMutex` guards that
 * callback between the render thread and whoever replaces it.
 */
#include "brenlib/Audio/Dezedod/BVDezedodEngine.h"

#include <algorithm>

#include "brenlib/Audio/Dezedod/BVDezedodAudioStream.h"
#include "brenlib/Audio/Dezedod/BVDezedodMemoryPlayerImplementation.h"
#include "brenlib/Audio/Dezedod/BVDezedodStreamedPlayerImplementation.h"
#include "brenlib/Audio/Dezedod/BVDezedodSynthesizerImplementation.h"
#include "dezedod/AudioGraph.h"
#include "dezedod/DzSound.h"
#include "dezedod/Kit.h"
#include "engine/Jni.h"
#include "engine/Scheduler.h"

using namespace dezedod;

namespace {

constexpr int kTapFrames = 512;

}  // namespace

void BVDezedodEngine::initialize() {
    DzInit(DzConfig{engine::jni::getJavaVM()});
    DzSound::setCustomStreamHandler(
        [](const std::string& path) { return std::make_unique<BVDezedodAudioStream>(path); });
    _update =
        engine::Scheduler::shared().scheduleUpdate([this](float deltaSeconds) { update(deltaSeconds); });
    Dzi::AudioGraph::shared().setRenderCallback(
        [this](const float* block, int frames, int, int channels) { tap(block, frames, channels); });
}

void BVDezedodEngine::update(float) {
    DzUpdate();
}

void BVDezedodEngine::pause() {
    DzSuspend();
}

void BVDezedodEngine::resume() {
    DzResume();
}

void BVDezedodEngine::shutDown() {
    // The update goes first, so that `DzUpdate` is not called on a kit that has been shut down.
    _update.reset();
    DzShutdown();
}

int BVDezedodEngine::activeOutputChannels() {
    return Dzi::kMaxChannels;
}

double BVDezedodEngine::getDeviceSampleRate() {
    return Dzi::Audio::getNativeSampleRate();
}

void BVDezedodEngine::setAudioIOCallback(IOCallback callback) {
    const std::lock_guard lock(_callbackMutex);
    // Once this returns, no block is still inside the old callback. That one is destroyed with the
    // parameter, after the lock is released, so the render thread does not wait for it.
    _outputCallback.swap(callback);
}

void BVDezedodEngine::tap(const float* block, int frames, int channels) {
    const std::lock_guard lock(_callbackMutex);
    // Noted even when no callback is set.
    _lastBlockSize = frames;
    if (!_outputCallback) return;

    float left[kTapFrames];
    float right[kTapFrames];
    // Splits the interleaved block into two plain arrays: 1200 frames go out as 512, 512 and 176.
    for (int done = 0; done < frames; done += kTapFrames) {
        const int count = std::min(frames - done, kTapFrames);
        for (int frame = 0; frame < count; ++frame, block += channels) {
            left[frame] = block[0];
            right[frame] = block[1];
        }
        float* outputs[] = {left, right};
        _outputCallback(nullptr, 0, outputs, channels, count);
    }
}

std::unique_ptr<BVSynthesizerImplementation> BVDezedodEngine::createSynthesizerImplementation() {
    return std::make_unique<BVDezedodSynthesizerImplementation>(BVSynthesizerImplementation::kVoiceCount);
}

std::unique_ptr<BVPlayerImplementation> BVDezedodEngine::createStreamedPlayerImplementation(
    const std::string& path, int mostFrames) {
    return std::make_unique<BVDezedodStreamedPlayerImplementation>(path, mostFrames);
}

std::unique_ptr<BVPlayerImplementation> BVDezedodEngine::createMemoryPlayerImplementation(
    const std::string& path, const std::function<void(bool)>& loaded) {
    return std::make_unique<BVDezedodMemoryPlayerImplementation>(path, loaded);
}
