#pragma once

#include <array>
#include <chrono>

namespace audio_output {

/// How many blocks a sound card keeps queued. A lone underrun is an accident; a second one soon after, on
/// a queue of the same length, lengthens the queue by a quarter, at least a block: each block costs a hit
/// 2.7 ms, so the queue grows in small steps until it holds. Once blocks have come on time for a calm spell,
/// it is shortened by a fifth again, at least a block, down to the fewest.
///
/// A shorter queue that has to grow again soon after does not hold: the calm spell before the next shortening
/// doubles, up to 80 seconds, so that a machine that cannot keep it skips rarely instead of every few
/// seconds. A length that fails after that longest spell waits longer still, twice as long after each further
/// failure, up to an hour. A shortening that holds for a calm spell brings the spell back to its first
/// length, so the queue comes back within minutes once the machine has calmed down. One thread at a time; the
/// caller supplies the time.
class QueueLength {
public:
    using Clock = std::chrono::steady_clock;

    QueueLength(int fewestBlocks, int mostBlocks, Clock::time_point now);

    int blocks() const { return _blocks; }

    /// Notes an underrun; true when the queue is to grow to `blocks()`. Reports that come within a moment
    /// of the last are the same underrun, as servers may report one twice.
    bool ranDry(Clock::time_point now);
    /// Whether the queue is longer than it needs to be, judged by the time since it last ran dry or changed.
    bool mayShorten(Clock::time_point now) const;
    void shorten(Clock::time_point now);

    /// The length that the output gave for the one asked, which it may round. Where it gives more than a
    /// shorter length asked, or less than a longer one, the queue goes no further that way from then on.
    void settle(int blocks);
    /// The output refused the last change: the queue is back to the length before it. A refused shortening
    /// counts as one that did not hold.
    void refused(Clock::time_point now);

private:
    enum class Change { None, Growth, Shortening };

    struct Failures {
        int count = 0;
        Clock::time_point last;
    };

    void change(int blocks, Change kind, Clock::time_point now);
    void shorteningDidNotHold(Clock::time_point now);
    int shorter() const;
    Failures& failuresOf(int blocks) {
        return _failures[std::min<std::size_t>(blocks, _failures.size() - 1)];
    }
    const Failures& failuresOf(int blocks) const {
        return _failures[std::min<std::size_t>(blocks, _failures.size() - 1)];
    }

    int _fewestBlocks;
    int _mostBlocks;
    int _blocks;
    int _blocksBefore;
    /// By length: how often in a row it failed after the longest calm spell.
    std::array<Failures, 64> _failures{};
    Change _lastKind = Change::None;
    Clock::duration _calmBeforeShortening;
    Clock::time_point _lastUnderrun;
    Clock::time_point _lastReport;
    Clock::time_point _lastChange;
    Clock::time_point _lastShortening;
};

}  // namespace audio_output
