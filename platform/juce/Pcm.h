#pragma once

#include <chrono>
#include <optional>
#include <stop_token>

#include "juce/OutputDevice.h"

namespace audio_output {

/// The calls that a sound card's writer makes on an output stream, kept apart from ALSA so that a test can
/// stand in for a server that is late, runs dry, stalls or refuses a set-up. Errors are negative error
/// numbers, as ALSA gives them: -EAGAIN, -EPIPE for an underrun, -ESTRPIPE for a suspended device.
/// Used by one thread at a time.
class Pcm {
public:
    using Clock = std::chrono::steady_clock;

    enum class State { Prepared, Running, Other };

    /// What a set-up got, which a device may round from what was asked.
    struct Grant {
        long periodFrames = 0;
        long queueFrames = 0;
    };

    virtual ~Pcm() = default;

    /// What `setUp` would grant, found without touching the stream.
    virtual std::optional<Grant> grantFor(const Format& format, long periodFrames, long queueFrames) = 0;
    /// Drops whatever is queued, then sets the stream up for interleaved floats of `format`, with periods
    /// and a queue near these sizes, to start once the queue is full and to report room a block at a time.
    /// Nothing when the output refuses; the stream then needs another set-up before it plays.
    virtual std::optional<Grant> setUp(const Format& format, long periodFrames, long queueFrames) = 0;

    /// Frames taken from `frames`, or an error.
    virtual long write(const float* frames, long count) = 0;
    /// Frames of room in the queue, or an error.
    virtual long room() = 0;
    virtual State state() = 0;
    virtual int start() = 0;
    /// Positive once there is room for a block, 0 after `timeout`, or an error.
    virtual int wait(std::chrono::milliseconds timeout) = 0;
    /// After an underrun: an empty stream that starts again once full.
    virtual int prepare() = 0;
    /// After a suspension: -EAGAIN while the device is still waking.
    virtual int resume() = 0;

    /// The time as the stream sees it.
    virtual Clock::time_point now() = 0;
    /// Waits without the stream, as for a device to wake; returns early once `stop` is requested.
    virtual void idle(std::chrono::milliseconds duration, const std::stop_token& stop) = 0;
};

}  // namespace audio_output
