#include "juce/SoundCard.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "juce/AlsaPcm.h"
#include "juce/AudioPriority.h"

namespace audio_output {
namespace {

using namespace std::chrono_literals;

/// A minimal writer ran on three through a sound server without underruns on an idle machine; two would leave
/// a single block between the moment there is room and an empty queue.
constexpr int kFewestQueuedBlocks = 3;
constexpr int kMostQueuedBlocks = 24;
/// Under -40 dBFS, as the tail of a hit is a fraction of a second later: skipping a few blocks this quiet
/// goes unheard, where waiting for true silence would keep a drummer who plays on from a shorter queue.
constexpr float kQuietEnoughToSkip = 1e-2f;
/// A stream cannot be woken from its wait, so this bounds how long a stop waits for it.
constexpr std::chrono::milliseconds kWait{50};
/// Room for a block comes within a queue's time. An output that makes none for this long, without an error,
/// has stopped taking sound, as a sound server may; so has a suspended device that does not wake by then.
constexpr Pcm::Clock::duration kLongestWaitForRoom = 1s;
/// Between tries to wake a suspended device.
constexpr std::chrono::milliseconds kResumeRetry{10};

/// The second one converts for a default that is bare hardware.
constexpr const char* kOutputNames[] = {"default", "plug:default"};

}  // namespace

std::unique_ptr<SoundCard> SoundCard::open(const Format& format) {
    // A sound server's client library starts threads of its own as the output opens, and one of them
    // tells us when there is room. At the default priority it waits behind the app's drawing threads and
    // the queue runs dry, so it is started from a thread with the priority that it then inherits.
    std::unique_ptr<SoundCard> card;
    int refusal = 0;
    std::thread([&] {
        refusal = takeAudioPriority();
        card = openHere(format);
    }).join();
    // The output is opened anew at every return to the foreground, and the answer does not change.
    static bool reported = false;
    if (card && refusal != 0 && !std::exchange(reported, true)) {
        std::fprintf(stderr, "zembrak: sound runs without real-time priority: %s\n", std::strerror(refusal));
    }
    return card;
}

std::unique_ptr<SoundCard> SoundCard::openHere(const Format& format) {
    for (const char* name : kOutputNames) {
        std::unique_ptr<AlsaPcm> pcm = AlsaPcm::open(name);
        if (!pcm) return nullptr;
        if (std::unique_ptr<SoundCard> card = open(std::move(pcm), format)) return card;
    }
    return nullptr;
}

/// Asks for periods of one block, so that room is reported block by block, and a queue of whole blocks.
std::unique_ptr<SoundCard> SoundCard::open(std::unique_ptr<Pcm> pcm, const Format& format) {
    const std::optional<Pcm::Grant> grant =
        pcm->setUp(format, format.blockFrames, long{kFewestQueuedBlocks} * format.blockFrames);
    if (!grant) return nullptr;
    std::unique_ptr<SoundCard> card(new SoundCard(std::move(pcm), format));
    card->take(*grant);
    return card;
}

SoundCard::SoundCard(std::unique_ptr<Pcm> pcm, const Format& format)
    : _pcm(std::move(pcm)),
      _format(format),
      _length(kFewestQueuedBlocks, kMostQueuedBlocks, _pcm->now()),
      _interleaved(format.blockFrames * format.channels),
      _setUpThread([this](const std::stop_token& stop) { setUpWhenAsked(stop); }) {}

SoundCard::~SoundCard() = default;

bool SoundCard::play(const float* const* channels, const std::stop_token& stop) {
    // A stop may have left a set-up running, which the stream is not to be written under; one that then
    // failed, fallback and all, left no output to write to.
    if (!setUpDone(stop)) return false;
    noteIfLate(LateBlocks::What::RenderLate, _roomAt);
    interleave(channels);
    if (!write(stop)) return false;
    const Pcm::Clock::time_point written = _pcm->now();
    if (!waitForRoom(stop)) return false;
    noteIfLate(LateBlocks::What::RoomLate, written);
    _roomAt = _pcm->now();
    return adaptQueue(stop);
}

void SoundCard::noteIfLate(LateBlocks::What what, Pcm::Clock::time_point since) {
    if (since == Pcm::Clock::time_point{}) return;
    const Pcm::Clock::duration took = _pcm->now() - since;
    // By then the queue, playing on at its pace, held no more than the block that it was playing.
    const auto allowed = std::chrono::duration<double>(
        static_cast<double>(_queueFrames - _format.blockFrames) / _format.sampleRate);
    if (took > allowed) {
        _lateBlocks.note({.what = what, .at = since, .took = took, .queueFrames = _queueFrames});
    }
}

void SoundCard::reportLateBlocks(std::FILE* out) {
    _lateBlocks.report(out, _format.sampleRate);
    _lateBlocks.clear();
}

void SoundCard::noteDry() {
    if (std::exchange(_ranDry, true)) return;
    _lateBlocks.note({.what = LateBlocks::What::RanDry, .at = _pcm->now(), .queueFrames = _queueFrames});
}

void SoundCard::interleave(const float* const* channels) {
    float* out = _interleaved.data();
    float peak = 0;
    for (int frame = 0; frame < _format.blockFrames; ++frame) {
        for (int channel = 0; channel < _format.channels; ++channel) {
            const float sample = channels[channel][frame];
            *out = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
            peak = std::max(peak, std::abs(*out++));
        }
    }
    if (peak >= kQuietEnoughToSkip || streamsPlaying()) {
        _quietFrames = 0;
    } else if (_quietFrames <= _queueFrames) {
        _quietFrames += _format.blockFrames;
    }
}

bool SoundCard::write(const std::stop_token& stop) {
    long written = 0;
    while (written < _format.blockFrames && !stop.stop_requested()) {
        const long result =
            _pcm->write(&_interleaved[written * _format.channels], _format.blockFrames - written);
        if (result >= 0) {
            written += result;
        } else if (result != -EAGAIN) {
            if (!recover(result, stop)) return false;
            // The queue is empty now: a queue that is to grow is set up before the block goes in, not after.
            if (result == -EPIPE && !adaptQueue(stop)) return false;
        }
        if (written < _format.blockFrames && !waitForRoom(stop)) return false;
    }
    return true;
}

bool SoundCard::waitForRoom(const std::stop_token& stop) {
    Pcm::Clock::time_point waitingSince = _pcm->now();
    while (!stop.stop_requested()) {
        long result = _pcm->room();
        const Pcm::State state = _pcm->state();
        // Some sound servers report an empty queue, not an underrun.
        if (result >= _queueFrames && state == Pcm::State::Running) noteDry();
        if (result >= _format.blockFrames) return true;
        if (result >= 0) {
            // A queue that is no whole number of blocks never fills enough to start by itself.
            if (state == Pcm::State::Prepared) _pcm->start();
            result = _pcm->wait(kWait);
        }
        if (result < 0) {
            if (!recover(result, stop)) return false;
            waitingSince = _pcm->now();
        } else if (_pcm->now() - waitingSince >= kLongestWaitForRoom) {
            return false;
        }
    }
    return true;
}

/// Recovery stays on the writer: it is what the next block waits for, and a thread of ordinary priority
/// would wait behind the very load that made the queue run dry.
bool SoundCard::recover(long error, const std::stop_token& stop) {
    switch (error) {
        case -EINTR: return true;
        case -EPIPE: noteDry(); return _pcm->prepare() == 0;
        case -ESTRPIPE: return resume(stop);
        default: return false;
    }
}

bool SoundCard::resume(const std::stop_token& stop) {
    const Pcm::Clock::time_point suspended = _pcm->now();
    int result = -EAGAIN;
    while ((result = _pcm->resume()) == -EAGAIN && _pcm->now() - suspended < kLongestWaitForRoom) {
        if (stop.stop_requested()) return true;
        _pcm->idle(kResumeRetry, stop);
    }
    // A device that cannot resume where it was starts afresh.
    return result == 0 || _pcm->prepare() == 0;
}

bool SoundCard::adaptQueue(const std::stop_token& stop) {
    const QueueLength::Clock::time_point now = _pcm->now();
    if (std::exchange(_ranDry, false)) {
        if (!_length.ranDry(now)) return true;
    } else if (_quietFrames > _queueFrames && _length.mayShorten(now)) {
        // Everything queued is quiet, and so is the block after it.
        _length.shorten(now);
    } else {
        return true;
    }
    {
        const std::lock_guard lock(_setUpMutex);
        _setUpAsked = true;
    }
    _setUpChanged.notify_all();
    // The set-up emptied the queue: the next block is not late for the time that it took.
    _roomAt = {};
    return setUpDone(stop);
}

bool SoundCard::setUpDone(const std::stop_token& stop) {
    std::unique_lock lock(_setUpMutex);
    if (_setUpAsked && !_setUpChanged.wait(lock, stop, [this] { return !_setUpAsked; })) return true;
    return _setUpWorked;
}

void SoundCard::setUpWhenAsked(const std::stop_token& stop) {
    takeOrdinaryPriority();
    std::unique_lock lock(_setUpMutex);
    while (_setUpChanged.wait(lock, stop, [this] { return _setUpAsked; })) {
        lock.unlock();
        const bool worked = resize();
        lock.lock();
        _setUpAsked = false;
        _setUpWorked = worked;
        _setUpChanged.notify_all();
    }
}

bool SoundCard::resize() {
    const long queueFrames = _queueFrames;
    const int step = long{_length.blocks()} * _format.blockFrames > queueFrames ? 1 : -1;
    for (int blocks = _length.blocks(); kFewestQueuedBlocks <= blocks && blocks <= kMostQueuedBlocks;
         blocks += step) {
        const std::optional<Pcm::Grant> grant =
            _pcm->grantFor(_format, _format.blockFrames, long{blocks} * _format.blockFrames);
        if (!grant || (step > 0 ? grant->queueFrames > queueFrames : grant->queueFrames < queueFrames)) {
            return setUp(blocks);
        }
    }
    // The output has no other length that way, and the queue stays as it is.
    _length.settle(static_cast<int>(queueFrames / _format.blockFrames));
    return true;
}

bool SoundCard::setUp(int blocks) {
    if (const std::optional<Pcm::Grant> grant =
            _pcm->setUp(_format, _format.blockFrames, long{blocks} * _format.blockFrames)) {
        take(*grant);
        return true;
    }
    _length.refused(_pcm->now());
    const std::optional<Pcm::Grant> previous = _pcm->setUp(_format, _format.blockFrames, _queueFrames);
    if (previous) take(*previous);
    return previous.has_value();
}

void SoundCard::take(const Pcm::Grant& grant) {
    _queueFrames = grant.queueFrames;
    _length.settle(static_cast<int>(grant.queueFrames / _format.blockFrames));
}

}  // namespace audio_output
