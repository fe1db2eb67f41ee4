#include "juce/QueueLength.h"

#include <algorithm>
#include <utility>

namespace audio_output {
namespace {

using namespace std::chrono_literals;

/// A second underrun within this time means that the queue is too short.
constexpr QueueLength::Clock::duration kUnderrunMemory = 10s;
constexpr QueueLength::Clock::duration kFirstCalmBeforeShortening = 5s;
constexpr QueueLength::Clock::duration kLongestCalmBeforeShortening = 80s;

}  // namespace

QueueLength::QueueLength(int fewestBlocks, int mostBlocks, Clock::time_point now)
    : _fewestBlocks(fewestBlocks),
      _mostBlocks(mostBlocks),
      _blocks(fewestBlocks),
      _calmBeforeShortening(kFirstCalmBeforeShortening),
      _lastUnderrun(now - kUnderrunMemory),
      _lastChange(now),
      _lastShortening(now - kLongestCalmBeforeShortening) {}

bool QueueLength::ranDry(Clock::time_point now) {
    const bool repeated = now - std::exchange(_lastUnderrun, now) < kUnderrunMemory;
    if (!repeated || _blocks >= _mostBlocks) return false;
    if (now - _lastShortening < _calmBeforeShortening + kUnderrunMemory) {
        _calmBeforeShortening = std::min(2 * _calmBeforeShortening, kLongestCalmBeforeShortening);
    }
    change(std::min(_blocks + std::max(1, _blocks / 4), _mostBlocks), now);
    return true;
}

bool QueueLength::mayShorten(Clock::time_point now) const {
    const Clock::time_point calmSince = std::max(_lastUnderrun, _lastChange);
    return _blocks > _fewestBlocks && now - calmSince >= _calmBeforeShortening;
}

void QueueLength::shorten(Clock::time_point now) {
    change(std::max(_blocks - std::max(1, _blocks / 5), _fewestBlocks), now);
    _lastShortening = now;
}

void QueueLength::change(int blocks, Clock::time_point now) {
    _blocks = blocks;
    _lastChange = now;
    // Underruns on the old queue say nothing of the new one.
    _lastUnderrun = now - kUnderrunMemory;
}

}  // namespace audio_output
