/*
 * Prints the record of late sound blocks to a stream, one line for each block kept, between a
 * heading with the full count and a note of those not kept. Nothing is printed when no block was
 * late.
 */
#include "juce/LateBlocks.h"

namespace audio_output {
namespace {

double seconds(LateBlocks::Clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

double milliseconds(LateBlocks::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

const char* describe(LateBlocks::What what) {
    switch (what) {
        case LateBlocks::What::RoomLate: return "room for the next block came after";
        case LateBlocks::What::RenderLate: return "the block was ready after";
        case LateBlocks::What::RanDry: return "the queue ran dry";
    }
    return "";
}

}  // namespace

void LateBlocks::report(std::FILE* out, int sampleRate) const {
    if (_count == 0) return;
    std::fprintf(out, "zembrak: %zu %s of sound came late; the times are those of CLOCK_MONOTONIC\n", _count,
                 _count == 1 ? "block" : "blocks");
    for (const Block& block : *this) {
        // Frames to milliseconds: 512 frames at 48000 Hz are 10.67 ms.
        const double queue = 1e3 * static_cast<double>(block.queueFrames) / sampleRate;
        // A queue that ran dry is told without a duration; the other kinds end in "after" and need
        // `took` to complete the sentence.
        if (block.what == What::RanDry) {
            std::fprintf(out, "zembrak:   at %.6f s %s, with a queue of %.2f ms\n", seconds(block.at),
                         describe(block.what), queue);
        } else {
            std::fprintf(out, "zembrak:   at %.6f s %s %.2f ms, with a queue of %.2f ms\n", seconds(block.at),
                         describe(block.what), milliseconds(block.took), queue);
        }
    }
    // _count can exceed what _blocks holds: 20 late blocks with room for 16 print "and 4 more".
    if (_count > _blocks.size()) std::fprintf(out, "zembrak:   and %zu more\n", _count - _blocks.size());
}

}  // namespace audio_output
