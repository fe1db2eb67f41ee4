#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "juce/Pcm.h"

struct _snd_pcm;

namespace audio_output {

/// An ALSA playback stream, opened without blocking so that waits stay ours to bound.
class AlsaPcm final : public Pcm {
public:
    /// Null when there is no output of that name.
    static std::unique_ptr<AlsaPcm> open(const char* name);
    ~AlsaPcm() override;

    std::optional<Grant> grantFor(const Format& format, long periodFrames, long queueFrames) override;
    std::optional<Grant> setUp(const Format& format, long periodFrames, long queueFrames) override;
    long write(const float* frames, long count) override;
    long room() override;
    State state() override;
    int start() override;
    int wait(std::chrono::milliseconds timeout) override;
    int prepare() override;
    int resume() override;
    Clock::time_point now() override { return Clock::now(); }
    void idle(std::chrono::milliseconds duration, const std::stop_token& stop) override;

private:
    explicit AlsaPcm(_snd_pcm* pcm) : _pcm(pcm) {}

    _snd_pcm* const _pcm;
    std::mutex _idleMutex;
    std::condition_variable_any _idleWake;
};

}  // namespace audio_output
