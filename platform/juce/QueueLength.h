#pragma once

#include <chrono>

namespace audio_output {

/// How many blocks a sound card keeps queued. A lone underrun is an accident; a second one soon after, on
/// a queue of the same length, lengthens the queue by a quarter, at least a block: each block costs a hit
/// 2.7 ms, so the queue grows in small steps until it holds. Once blocks have come on time for a calm spell,
/// it is shortened by a fifth again, at least a block, down to the fewest. A queue that has to grow again
/// soon after it was shortened waits twice as long before the next shortening, so a machine that cannot keep
/// the shorter queue skips rarely instead of every few seconds. One thread at a time; the caller supplies
/// the time.
class QueueLength {
public:
    using Clock = std::chrono::steady_clock;

    QueueLength(int fewestBlocks, int mostBlocks, Clock::time_point now);

    int blocks() const { return _blocks; }

    /// Notes an underrun; true when the queue has grown.
    bool ranDry(Clock::time_point now);
    /// Whether the queue is longer than it needs to be, judged by the time since it last ran dry.
    bool mayShorten(Clock::time_point now) const;
    void shorten(Clock::time_point now);

private:
    void change(int blocks, Clock::time_point now);

    const int _fewestBlocks;
    const int _mostBlocks;
    int _blocks;
    Clock::duration _calmBeforeShortening;
    Clock::time_point _lastUnderrun;
    Clock::time_point _lastChange;
    Clock::time_point _lastShortening;
};

}  // namespace audio_output
