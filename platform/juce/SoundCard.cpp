#include "juce/SoundCard.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "juce/AlsaPcm.h"
#include "juce/AudioPriority.h"

namespace audio_output {
namespace {

/// A minimal writer ran on three through a sound server without underruns on an idle machine; two would leave
/// a single block between the moment there is room and an empty queue.
constexpr int kFewestQueuedBlocks = 3;
constexpr int kMostQueuedBlocks = 24;
/// Under -40 dBFS, as the tail of a hit is a fraction of a second later: skipping a few blocks this quiet
/// goes unheard, where waiting for true silence would keep a drummer who plays on from a shorter queue.
constexpr float kQuietEnoughToSkip = 1e-2f;
/// A suspended sound server never makes room, and must not keep us from stopping.
constexpr std::chrono::milliseconds kWait{50};

/// The second one converts for a default that is bare hardware.
constexpr const char* kOutputNames[] = {"default", "plug:default"};

}  // namespace

std::unique_ptr<SoundCard> SoundCard::open(const Format& format) {
    // A sound server's client library starts threads of its own as the output opens, and one of them
    // tells us when there is room. At the default priority it waits behind the app's drawing threads and
    // the queue runs dry, so it is started from a thread with the priority that it then inherits.
    std::unique_ptr<SoundCard> card;
    std::thread([&] {
        takeAudioPriority();
        card = openHere(format);
    }).join();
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

std::unique_ptr<SoundCard> SoundCard::open(std::unique_ptr<Pcm> pcm, const Format& format) {
    std::unique_ptr<SoundCard> card(new SoundCard(std::move(pcm), format));
    return card->configure() ? std::move(card) : nullptr;
}

SoundCard::SoundCard(std::unique_ptr<Pcm> pcm, const Format& format)
    : _pcm(std::move(pcm)),
      _format(format),
      _length(kFewestQueuedBlocks, kMostQueuedBlocks, _pcm->now()),
      _interleaved(format.blockFrames * format.channels) {}

SoundCard::~SoundCard() = default;

/// Asks for periods of one block, so that room is reported block by block, and a queue of whole blocks.
bool SoundCard::configure() {
    const std::optional<Pcm::Grant> grant =
        _pcm->setUp(_format, _format.blockFrames, long{_length.blocks()} * _format.blockFrames);
    if (!grant) return false;
    _queueFrames = grant->queueFrames;
    return true;
}

bool SoundCard::play(const float* const* channels, const std::stop_token& stop) {
    interleave(channels);
    if (!write(stop) || !waitForRoom(stop)) return false;
    return adaptQueue();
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
    _quietBlocks = peak < kQuietEnoughToSkip ? _quietBlocks + 1 : 0;
}

bool SoundCard::write(const std::stop_token& stop) {
    long written = 0;
    while (written < _format.blockFrames && !stop.stop_requested()) {
        const long result =
            _pcm->write(&_interleaved[written * _format.channels], _format.blockFrames - written);
        if (result >= 0) {
            written += result;
        } else if (result != -EAGAIN && !recover(result)) {
            return false;
        }
        if (written < _format.blockFrames && !waitForRoom(stop)) return false;
    }
    return true;
}

bool SoundCard::waitForRoom(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        long result = _pcm->room();
        const Pcm::State state = _pcm->state();
        // Some sound servers report an empty queue, not an underrun.
        if (result >= _queueFrames && state == Pcm::State::Running) _ranDry = true;
        if (result >= _format.blockFrames) break;
        if (result >= 0) {
            // A queue that is no whole number of blocks never fills enough to start by itself.
            if (state == Pcm::State::Prepared) _pcm->start();
            result = _pcm->wait(kWait);
        }
        if (result < 0 && !recover(result)) return false;
    }
    return true;
}

bool SoundCard::recover(long error) {
    if (error == -EPIPE) _ranDry = true;
    if (error == -EINTR) return true;
    if (error == -EPIPE) return _pcm->prepare() == 0;
    if (error != -ESTRPIPE) return false;
    int result = 0;
    while ((result = _pcm->resume()) == -EAGAIN) _pcm->idle(std::chrono::seconds(1), {});
    return result == 0 || _pcm->prepare() == 0;
}

bool SoundCard::adaptQueue() {
    const QueueLength::Clock::time_point now = _pcm->now();
    if (std::exchange(_ranDry, false)) {
        if (!_length.ranDry(now)) return true;
    } else if (_quietBlocks * _format.blockFrames > _queueFrames && _length.mayShorten(now)) {
        // Everything queued is quiet, and so is the block after it.
        _length.shorten(now);
    } else {
        return true;
    }
    return configure();
}

}  // namespace audio_output
