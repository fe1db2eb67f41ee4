#include "juce/SoundCard.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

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
constexpr int kWaitMilliseconds = 50;

/// The second one converts for a default that is bare hardware.
constexpr const char* kOutputNames[] = {"default", "plug:default"};

void ignoreLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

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
      _length(kFewestQueuedBlocks, kMostQueuedBlocks, QueueLength::Clock::now()),
      _interleaved(format.blockFrames * format.channels) {}

SoundCard::~SoundCard() {
    snd_pcm_close(_pcm);
}

/// Asks for periods of one block, so that room is reported block by block, and a queue of whole blocks.
bool SoundCard::configure() {
    snd_pcm_hw_params_t* hardware = nullptr;
    snd_pcm_hw_params_alloca(&hardware);
    snd_pcm_uframes_t periodFrames = _format.blockFrames;
    snd_pcm_uframes_t queueFrames = _length.blocks() * periodFrames;
    constexpr int kAllowResampling = 1;
    if (snd_pcm_hw_params_any(_pcm, hardware) < 0 ||
        snd_pcm_hw_params_set_access(_pcm, hardware, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(_pcm, hardware, SND_PCM_FORMAT_FLOAT) < 0 ||
        snd_pcm_hw_params_set_channels(_pcm, hardware, _format.channels) < 0 ||
        snd_pcm_hw_params_set_rate_resample(_pcm, hardware, kAllowResampling) < 0 ||
        snd_pcm_hw_params_set_rate(_pcm, hardware, _format.sampleRate, 0) < 0 ||
        snd_pcm_hw_params_set_period_size_near(_pcm, hardware, &periodFrames, nullptr) < 0 ||
        snd_pcm_hw_params_set_buffer_size_near(_pcm, hardware, &queueFrames) < 0 ||
        snd_pcm_hw_params(_pcm, hardware) < 0) {
        return false;
    }

    snd_pcm_sw_params_t* software = nullptr;
    snd_pcm_sw_params_alloca(&software);
    if (snd_pcm_sw_params_current(_pcm, software) < 0 ||
        snd_pcm_sw_params_set_avail_min(_pcm, software, _format.blockFrames) < 0 ||
        snd_pcm_sw_params_set_start_threshold(_pcm, software, queueFrames) < 0 ||
        snd_pcm_sw_params(_pcm, software) < 0) {
        return false;
    }
    _queueFrames = static_cast<long>(queueFrames);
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
            snd_pcm_writei(_pcm, &_interleaved[written * _format.channels], _format.blockFrames - written);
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
        long result = snd_pcm_avail_update(_pcm);
        const snd_pcm_state_t state = snd_pcm_state(_pcm);
        // Some sound servers report an empty queue, not an underrun.
        if (result >= _queueFrames && state == SND_PCM_STATE_RUNNING) _ranDry = true;
        if (result >= _format.blockFrames) break;
        if (result >= 0) {
            // A queue that is no whole number of blocks never fills enough to start by itself.
            if (state == SND_PCM_STATE_PREPARED) snd_pcm_start(_pcm);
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
    const QueueLength::Clock::time_point now = QueueLength::Clock::now();
    if (std::exchange(_ranDry, false)) {
        if (!_length.ranDry(now)) return true;
    } else if (_quietBlocks * _format.blockFrames > _queueFrames && _length.mayShorten(now)) {
        // Everything queued is quiet, and so is the block after it.
        _length.shorten(now);
    } else {
        return true;
    }
    snd_pcm_drop(_pcm);
    return configure();
}

}  // namespace audio_output
