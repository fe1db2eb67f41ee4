/*
 * Plays sound through an ALSA stream that never blocks in a write. grantFor asks which sizes the
 * device would give, and setUp installs them and must succeed before frames are written. The calls
 * after that hand ALSA's own results back, negative for an error, and leave recovery to the
 * caller.
 */
#include "juce/AlsaPcm.h"

#include <alsa/asoundlib.h>

namespace audio_output {
namespace {

void ignoreLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

/// Narrows the stream's choices to our format and to sizes near these. The sizes become those chosen.
bool narrow(snd_pcm_t* pcm, snd_pcm_hw_params_t* hardware, const Format& format, snd_pcm_uframes_t& period,
            snd_pcm_uframes_t& queue) {
    constexpr int kAllowResampling = 1;
    // Each step narrows what the earlier ones left open, so the order matters. The rate must match
    // exactly, with ALSA's resampling allowed to provide it, while the period and then the queue
    // settle on the nearest size: 480 frames may become 512.
    return snd_pcm_hw_params_any(pcm, hardware) >= 0 &&
           snd_pcm_hw_params_set_access(pcm, hardware, SND_PCM_ACCESS_RW_INTERLEAVED) >= 0 &&
           snd_pcm_hw_params_set_format(pcm, hardware, SND_PCM_FORMAT_FLOAT) >= 0 &&
           snd_pcm_hw_params_set_channels(pcm, hardware, format.channels) >= 0 &&
           snd_pcm_hw_params_set_rate_resample(pcm, hardware, kAllowResampling) >= 0 &&
           snd_pcm_hw_params_set_rate(pcm, hardware, format.sampleRate, 0) >= 0 &&
           snd_pcm_hw_params_set_period_size_near(pcm, hardware, &period, nullptr) >= 0 &&
           snd_pcm_hw_params_set_buffer_size_near(pcm, hardware, &queue) >= 0;
}

}  // namespace

std::unique_ptr<AlsaPcm> AlsaPcm::open(const char* name) {
    // The library prints its own view of every refusal, which says nothing that our callers do not.
    snd_lib_error_set_handler(ignoreLibraryMessage);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
    return std::unique_ptr<AlsaPcm>(new AlsaPcm(pcm));
}

AlsaPcm::~AlsaPcm() {
    snd_pcm_close(_pcm);
}

// Only works out the choices and installs nothing, so the stream's present set-up stays as it was.
std::optional<Pcm::Grant> AlsaPcm::grantFor(const Format& format, long periodFrames, long queueFrames) {
    snd_pcm_hw_params_t* hardware = nullptr;
    // This memory is on the stack of this function, so it has to be taken here and not inside
    // narrow.
    snd_pcm_hw_params_alloca(&hardware);
    snd_pcm_uframes_t period = periodFrames;
    snd_pcm_uframes_t queue = queueFrames;
    if (!narrow(_pcm, hardware, format, period, queue)) return std::nullopt;
    return Grant{.periodFrames = static_cast<long>(period), .queueFrames = static_cast<long>(queue)};
}

std::optional<Pcm::Grant> AlsaPcm::setUp(const Format& format, long periodFrames, long queueFrames) {
    // Stops the stream and discards what is queued, since the hardware parameters cannot be
    // changed while it plays.
    snd_pcm_drop(_pcm);
    snd_pcm_hw_params_t* hardware = nullptr;
    snd_pcm_hw_params_alloca(&hardware);
    snd_pcm_uframes_t period = periodFrames;
    snd_pcm_uframes_t queue = queueFrames;
    // Installing the parameters also leaves the stream prepared, ready for the first write.
    if (!narrow(_pcm, hardware, format, period, queue) || snd_pcm_hw_params(_pcm, hardware) < 0) {
        return std::nullopt;
    }
    // What was installed, which is what the stream runs on, whatever was asked.
    if (snd_pcm_hw_params_get_period_size(hardware, &period, nullptr) < 0 ||
        snd_pcm_hw_params_get_buffer_size(hardware, &queue) < 0) {
        return std::nullopt;
    }

    // wait then wakes once there is room for a block, and the stream starts by itself only when
    // the queue is full; start() begins it sooner.
    snd_pcm_sw_params_t* software = nullptr;
    snd_pcm_sw_params_alloca(&software);
    if (snd_pcm_sw_params_current(_pcm, software) < 0 ||
        snd_pcm_sw_params_set_avail_min(_pcm, software, format.blockFrames) < 0 ||
        snd_pcm_sw_params_set_start_threshold(_pcm, software, queue) < 0 ||
        snd_pcm_sw_params(_pcm, software) < 0) {
        return std::nullopt;
    }
    return Grant{.periodFrames = static_cast<long>(period), .queueFrames = static_cast<long>(queue)};
}

long AlsaPcm::write(const float* frames, long count) {
    // Gives the number of frames taken, which may be fewer than `count`, or -EAGAIN when the queue
    // has no room.
    return snd_pcm_writei(_pcm, frames, count);
}

long AlsaPcm::room() {
    return snd_pcm_avail_update(_pcm);
}

Pcm::State AlsaPcm::state() {
    switch (snd_pcm_state(_pcm)) {
        case SND_PCM_STATE_PREPARED: return State::Prepared;
        case SND_PCM_STATE_RUNNING: return State::Running;
        // Includes an underrun, which prepare() recovers from, and a suspended device, which
        // resume() may wake.
        default: return State::Other;
    }
}

int AlsaPcm::start() {
    return snd_pcm_start(_pcm);
}

int AlsaPcm::wait(std::chrono::milliseconds timeout) {
    // 1 when there is room, 0 when the time ran out, negative for an error.
    return snd_pcm_wait(_pcm, static_cast<int>(timeout.count()));
}

int AlsaPcm::prepare() {
    return snd_pcm_prepare(_pcm);
}

int AlsaPcm::resume() {
    return snd_pcm_resume(_pcm);
}

void AlsaPcm::idle(std::chrono::milliseconds duration, const std::stop_token& stop) {
    std::unique_lock lock(_idleMutex);
    // The predicate is never true, so only the timeout or a stop request ends the wait; a spurious
    // wake does not.
    _idleWake.wait_for(lock, stop, duration, [] { return false; });
}

}  // namespace audio_output
