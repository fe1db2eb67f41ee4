#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "juce/LateBlocks.h"
#include "juce/OutputDevice.h"
#include "juce/Pcm.h"
#include "juce/QueueLength.h"

namespace audio_output {

/// The default ALSA output, which is PulseAudio or PipeWire where one runs. It queues as little sound as the
/// machine allows: three blocks at first, more while the queue keeps running dry, and fewer again once blocks
/// have come on time for a while (see `QueueLength`), in the lengths that the output grants. Shortening the
/// queue skips what it holds, so it waits until that is quiet and no stream plays (`StreamHold`).
///
/// The writer, which calls `play`, only writes, waits for room and recovers from underruns. Setting the
/// queue up again runs on a thread of ordinary priority while the writer waits, since a sound server
/// answers it over round trips and allocates; a set-up that the output refuses falls back to the queue it
/// had. An output that takes nothing for a second, without an error, counts as lost.
class SoundCard {
public:
    /// Null when there is no output that takes the format.
    static std::unique_ptr<SoundCard> open(const Format& format);
    /// The same writer over any stream; null when it cannot be set up.
    static std::unique_ptr<SoundCard> open(std::unique_ptr<Pcm> pcm, const Format& format);
    ~SoundCard();

    /// Queues one block, then waits until there is room for the next, so that it can be rendered as
    /// late as possible. False when the output is lost; true once `stop` is requested.
    /// One thread at a time, which renders the blocks.
    bool play(const float* const* channels, const std::stop_token& stop);

    /// The blocks that came late since the card opened, or since they were last reported. Only while no
    /// block is being played.
    const LateBlocks& lateBlocks() const { return _lateBlocks; }
    /// Says them on `out`, then forgets them.
    void reportLateBlocks(std::FILE* out);

private:
    SoundCard(std::unique_ptr<Pcm> pcm, const Format& format);

    static std::unique_ptr<SoundCard> openHere(const Format& format);
    void interleave(const float* const* channels);
    bool write(const std::stop_token& stop);
    bool waitForRoom(const std::stop_token& stop);
    bool recover(long error, const std::stop_token& stop);
    bool resume(const std::stop_token& stop);
    /// Sets the queue up again when it ran dry too often, or has been longer than needed for a while.
    bool adaptQueue(const std::stop_token& stop);

    // The set-up thread's side.
    void setUpWhenAsked(const std::stop_token& stop);
    /// Sets up the length that `_length` asks, or the nearest beyond it that the output would give; none
    /// when it gives nothing else that way.
    bool resize();
    bool setUp(int blocks);
    void take(const Pcm::Grant& grant);
    /// Waits for the set-up thread: true once it is done with whatever the writer asked, or stopping.
    bool setUpDone(const std::stop_token& stop);
    /// Notes a wait since `since` that lasted longer than the queue allows.
    void noteIfLate(LateBlocks::What what, Pcm::Clock::time_point since);
    void noteDry();

    std::unique_ptr<Pcm> _pcm;
    Format _format;
    QueueLength _length;
    long _queueFrames = 0;
    std::vector<float> _interleaved;
    /// Frames in a row, up to this block, that are quiet enough to skip; counted only as far as the queue.
    long _quietFrames = 0;
    bool _ranDry = false;
    /// When there was last room for a block; none before the first.
    Pcm::Clock::time_point _roomAt;
    LateBlocks _lateBlocks;

    std::mutex _setUpMutex;
    std::condition_variable_any _setUpChanged;
    bool _setUpAsked = false;
    bool _setUpWorked = true;
    /// Last, so that it ends before the stream goes.
    std::jthread _setUpThread;
};

}  // namespace audio_output
