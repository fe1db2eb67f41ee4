#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <vector>

#include "juce/OutputDevice.h"

struct _snd_pcm;

namespace audio_output {

/// The default ALSA output, which is PulseAudio or PipeWire where one runs. It queues as little sound
/// as the machine allows: four blocks at first, and more only if the queue keeps running dry.
/// One thread at a time.
class SoundCard {
public:
    /// Null when there is no output that takes the format.
    static std::unique_ptr<SoundCard> open(const Format& format);
    ~SoundCard();

    /// Queues one block, then waits until there is room for the next, so that it can be rendered as
    /// late as possible. False when the output is lost.
    bool play(const float* const* channels, const std::stop_token& stop);

private:
    using Clock = std::chrono::steady_clock;

    SoundCard(_snd_pcm* pcm, const Format& format);

    bool configure();
    void interleave(const float* const* channels);
    bool waitForRoom(const std::stop_token& stop);
    bool recover(long error);
    /// Lengthens the queue when it ran dry, or nearly, and had done so not long before.
    bool adaptQueue();

    _snd_pcm* _pcm;
    Format _format;
    int _queuedBlocks;
    std::vector<float> _interleaved;
    std::chrono::duration<double> _queueTime{};
    bool _ranDry = false;
    Clock::time_point _lastBlock;
    Clock::time_point _lastUnderrun;
};

}  // namespace audio_output
