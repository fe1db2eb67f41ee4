#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace audio_output {

/// What a writer saw of the blocks that came too late, kept in memory while it plays, so that a gap that
/// someone heard can be set beside what the sound server and the scheduler did at that moment. The times are
/// those of the steady clock, CLOCK_MONOTONIC, which tracing tools and servers stamp their logs with too.
/// `note` is for the writer and neither allocates nor blocks; `report` and `clear` come after it has ended.
class LateBlocks {
public:
    using Clock = std::chrono::steady_clock;

    enum class What {
        /// Room for the next block came later than the queue lasts, at the pace it plays: the output took
        /// nothing, or said nothing, for that long.
        RoomLate,
        /// The block was ready later than the queue allowed after there was room for it.
        RenderLate,
        /// The queue was found empty, or the output said that it had run dry.
        RanDry,
    };

    struct Block {
        What what = What::RoomLate;
        /// When the wait began: a write's end, the moment there was room, or when the queue was found dry.
        Clock::time_point at;
        Clock::duration took{};
        long queueFrames = 0;
    };

    void note(const Block& block) {
        if (_count < _blocks.size()) _blocks[_count] = block;
        ++_count;
    }

    /// Lines on `out`, one for each block kept, none when every block came on time.
    void report(std::FILE* out, int sampleRate) const;
    void clear() { _count = 0; }

    std::size_t count() const { return _count; }
    /// The first ones noted, up to the capacity.
    const Block* begin() const { return _blocks.data(); }
    const Block* end() const { return _blocks.data() + std::min(_count, _blocks.size()); }

private:
    /// A minute of trouble, at a few a second; what comes after is counted, not kept.
    static constexpr std::size_t kCapacity = 256;

    std::array<Block, kCapacity> _blocks{};
    std::size_t _count = 0;
};

}  // namespace audio_output
