#include "juce/QueueLength.h"

#include <algorithm>
#include <utility>

namespace audio_output {
namespace {

using namespace std::chrono_literals;

/// A second underrun within this time means that the queue is too short.
constexpr QueueLength::Clock::duration kUnderrunMemory = 10s;
/// Reports of an underrun closer than this are one underrun: a server may find its queue empty, and report
/// an underrun a round trip later, and a writer catching up finds the queue empty for a few blocks. A second
/// real underrun needs the refilled queue to run dry again, and the longest queue is shorter than this.
constexpr QueueLength::Clock::duration kOneUnderrun = 100ms;
constexpr QueueLength::Clock::duration kFirstCalmBeforeShortening = 5s;
constexpr QueueLength::Clock::duration kLongestCalmBeforeShortening = 80s;
/// A length that fails again after the longest calm spell waits twice as long before each further try.
constexpr QueueLength::Clock::duration kLongestRetryOfAFailedLength = 1h;

/// After `failures` at the longest calm spell.
QueueLength::Clock::duration retryWait(int failures) {
    QueueLength::Clock::duration wait = kLongestCalmBeforeShortening;
    for (int failure = 1; failure < failures && wait < kLongestRetryOfAFailedLength; ++failure) wait *= 2;
    return std::min(wait, kLongestRetryOfAFailedLength);
}

}  // namespace

QueueLength::QueueLength(int fewestBlocks, int mostBlocks, Clock::time_point now)
    : _fewestBlocks(fewestBlocks),
      _mostBlocks(mostBlocks),
      _blocks(fewestBlocks),
      _blocksBefore(fewestBlocks),
      _calmBeforeShortening(kFirstCalmBeforeShortening),
      _lastUnderrun(now - kUnderrunMemory),
      _lastReport(now - kUnderrunMemory),
      _lastChange(now),
      _lastShortening(now - kLongestCalmBeforeShortening) {}

bool QueueLength::ranDry(Clock::time_point now) {
    if (now - _lastReport < kOneUnderrun) return false;
    _lastReport = now;
    const bool repeated = now - std::exchange(_lastUnderrun, now) < kUnderrunMemory;
    if (!repeated || _blocks >= _mostBlocks) return false;
    if (_lastKind == Change::Shortening && now - _lastShortening < _calmBeforeShortening + kUnderrunMemory) {
        shorteningDidNotHold(now);
    }
    change(std::min(_blocks + std::max(1, _blocks / 4), _mostBlocks), Change::Growth, now);
    return true;
}

bool QueueLength::mayShorten(Clock::time_point now) const {
    const Clock::time_point calmSince = std::max(_lastUnderrun, _lastChange);
    if (_blocks <= _fewestBlocks || now - calmSince < _calmBeforeShortening) return false;
    const Failures& failures = failuresOf(shorter());
    return failures.count == 0 || now - failures.last >= retryWait(failures.count);
}

void QueueLength::shorten(Clock::time_point now) {
    // The last shortening has held for a whole calm spell: the machine keeps up again.
    if (_lastKind == Change::Shortening) {
        _calmBeforeShortening = kFirstCalmBeforeShortening;
        failuresOf(_blocks).count = 0;
    }
    change(shorter(), Change::Shortening, now);
    _lastShortening = now;
}

int QueueLength::shorter() const {
    return std::max(_blocks - std::max(1, _blocks / 5), _fewestBlocks);
}

void QueueLength::settle(int blocks) {
    if (_lastKind != Change::Growth && blocks > _blocks) _fewestBlocks = blocks;
    if (_lastKind == Change::Growth && blocks < _blocks) _mostBlocks = blocks;
    _blocks = blocks;
}

void QueueLength::refused(Clock::time_point now) {
    if (_lastKind == Change::Shortening) shorteningDidNotHold(now);
    change(_blocksBefore, Change::None, now);
}

void QueueLength::shorteningDidNotHold(Clock::time_point now) {
    // Short spells that fail are a busy moment; a length that fails after the longest is beyond the machine.
    if (_calmBeforeShortening == kLongestCalmBeforeShortening) {
        Failures& failures = failuresOf(_blocks);
        ++failures.count;
        failures.last = now;
    }
    _calmBeforeShortening = std::min(2 * _calmBeforeShortening, kLongestCalmBeforeShortening);
}

void QueueLength::change(int blocks, Change kind, Clock::time_point now) {
    _blocksBefore = std::exchange(_blocks, blocks);
    _lastKind = kind;
    _lastChange = now;
    // Underruns on the old queue say nothing of the new one.
    _lastUnderrun = now - kUnderrunMemory;
}

}  // namespace audio_output
