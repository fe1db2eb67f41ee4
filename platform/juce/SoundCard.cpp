#include "juce/SoundCard.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace audio_output {
namespace {

using namespace std::chrono_literals;

constexpr int kFewestQueuedBlocks = 4;
constexpr int kMostQueuedBlocks = 32;
/// A lone underrun is an accident; a second one within this time means that the queue is too short.
constexpr auto kUnderrunMemory = 10s;
/// Sound servers keep most underruns to themselves, so a block that comes this late counts as one.
constexpr double kLateShareOfQueue = 0.75;
/// A suspended sound server never makes room, and must not keep us from stopping.
constexpr int kWaitMilliseconds = 50;

/// The second one converts for a default that is bare hardware.
constexpr const char* kOutputNames[] = {"default", "plug:default"};

void ignoreLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SoundCard> SoundCard::open(const Format& format) {
    snd_lib_error_set_handler(ignoreLibraryMessage);
    for (const char* name : kOutputNames) {
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
        std::unique_ptr<SoundCard> card(new SoundCard(pcm, format));
        if (card->configure()) return card;
    }
    return nullptr;
}

SoundCard::SoundCard(snd_pcm_t* pcm, const Format& format)
    : _pcm(pcm),
      _format(format),
      _queuedBlocks(kFewestQueuedBlocks),
      _interleaved(format.blockFrames * format.channels) {}

SoundCard::~SoundCard() {
    snd_pcm_close(_pcm);
}

bool SoundCard::configure() {
    const double microseconds = 1e6 * _queuedBlocks * _format.blockFrames / _format.sampleRate;
    constexpr int kAllowResampling = 1;
    if (snd_pcm_set_params(_pcm, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, _format.channels,
                           _format.sampleRate, kAllowResampling, std::lround(microseconds)) < 0) {
        return false;
    }
    snd_pcm_uframes_t queueFrames = 0;
    snd_pcm_uframes_t periodFrames = 0;
    if (snd_pcm_get_params(_pcm, &queueFrames, &periodFrames) < 0) return false;

    _queueTime = std::chrono::duration<double>(1.0 * queueFrames / _format.sampleRate);
    _lastBlock = Clock::now();
    _lastUnderrun = _lastBlock - kUnderrunMemory;
    return true;
}

bool SoundCard::play(const float* const* channels, const std::stop_token& stop) {
    interleave(channels);
    long written = 0;
    while (written < _format.blockFrames && !stop.stop_requested()) {
        const long result =
            snd_pcm_writei(_pcm, &_interleaved[written * _format.channels], _format.blockFrames - written);
        if (result >= 0) {
            written += result;
        } else if (result != -EAGAIN && !recover(result)) {
            return false;
        }
        if (!waitForRoom(stop)) return false;
    }
    return adaptQueue();
}

void SoundCard::interleave(const float* const* channels) {
    float* out = _interleaved.data();
    for (int frame = 0; frame < _format.blockFrames; ++frame) {
        for (int channel = 0; channel < _format.channels; ++channel) {
            const float sample = channels[channel][frame];
            *out++ = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        }
    }
}

bool SoundCard::waitForRoom(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        long result = snd_pcm_avail_update(_pcm);
        if (result >= _format.blockFrames) break;
        if (result >= 0) {
            // A queue that is no whole number of blocks never fills enough to start by itself.
            if (snd_pcm_state(_pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(_pcm);
            result = snd_pcm_wait(_pcm, kWaitMilliseconds);
        }
        if (result < 0 && !recover(result)) return false;
    }
    return true;
}

bool SoundCard::recover(long error) {
    if (error == -EPIPE) _ranDry = true;
    constexpr int kQuietly = 1;
    return snd_pcm_recover(_pcm, static_cast<int>(error), kQuietly) == 0;
}

bool SoundCard::adaptQueue() {
    const Clock::time_point now = Clock::now();
    const bool late = now - std::exchange(_lastBlock, now) > _queueTime * kLateShareOfQueue;
    if (!std::exchange(_ranDry, false) && !late) return true;

    const bool repeated = now - std::exchange(_lastUnderrun, now) < kUnderrunMemory;
    if (!repeated || _queuedBlocks >= kMostQueuedBlocks) return true;
    _queuedBlocks *= 2;
    snd_pcm_drop(_pcm);
    return configure();
}

}  // namespace audio_output
