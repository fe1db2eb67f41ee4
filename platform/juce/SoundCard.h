#pragma once

#include <memory>
#include <stop_token>
#include <vector>

#include "juce/OutputDevice.h"
#include "juce/Pcm.h"
#include "juce/QueueLength.h"

namespace audio_output {

/// The default ALSA output, which is PulseAudio or PipeWire where one runs. It queues as little sound
/// as the machine allows: three blocks at first, more while the queue keeps running dry, and fewer again
/// once blocks have come on time for a while (see `QueueLength`). Shortening the queue skips what it holds,
/// so it waits until that is quiet. One thread at a time.
class SoundCard {
public:
    /// Null when there is no output that takes the format.
    static std::unique_ptr<SoundCard> open(const Format& format);
    /// The same writer over any stream; null when it cannot be set up.
    static std::unique_ptr<SoundCard> open(std::unique_ptr<Pcm> pcm, const Format& format);
    ~SoundCard();

    /// Queues one block, then waits until there is room for the next, so that it can be rendered as
    /// late as possible. False when the output is lost.
    bool play(const float* const* channels, const std::stop_token& stop);

private:
    SoundCard(std::unique_ptr<Pcm> pcm, const Format& format);

    static std::unique_ptr<SoundCard> openHere(const Format& format);
    bool configure();
    void interleave(const float* const* channels);
    bool write(const std::stop_token& stop);
    bool waitForRoom(const std::stop_token& stop);
    bool recover(long error);
    /// Sets the queue up again when it ran dry too often, or has been longer than needed for a while.
    bool adaptQueue();

    std::unique_ptr<Pcm> _pcm;
    Format _format;
    QueueLength _length;
    long _queueFrames = 0;
    std::vector<float> _interleaved;
    /// Blocks in a row, up to this one, that are quiet enough to skip.
    int _quietBlocks = 0;
    bool _ranDry = false;
};

}  // namespace audio_output
