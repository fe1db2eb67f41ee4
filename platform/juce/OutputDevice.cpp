#include "juce/OutputDevice.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "juce/AudioPriority.h"
#include "juce/SoundCard.h"

namespace audio_output {
namespace {

using Channels = std::vector<std::vector<float>>;
using Clock = std::chrono::steady_clock;

std::atomic<Kind> selectedKind = Kind::System;
std::atomic<int> streamHolds = 0;
Format selectedFormat;

std::vector<float*> pointersTo(Channels& channels) {
    std::vector<float*> pointers;
    for (std::vector<float>& channel : channels) pointers.push_back(channel.data());
    return pointers;
}

void becomeAudioThread() {
    takeAudioPriority();
    pthread_setname_np(pthread_self(), "Audio");
}

/// Keeps blocks at the pace of the clock. Waking up is all that a silent app spends time on, so after
/// a while of silence blocks come several at a time, until something sounds again.
class Pacer {
public:
    explicit Pacer(const Format& format) : _blockTime(1.0 * format.blockFrames / format.sampleRate) {}

    void waitAfter(const Channels& block) {
        ++_blocks;
        const auto sounds = [](const std::vector<float>& samples) {
            return std::ranges::any_of(samples, [](float sample) { return sample != 0; });
        };
        if (std::ranges::any_of(block, sounds)) _lastSoundingBlock = _blocks;

        const bool dozing = (_blocks - _lastSoundingBlock) * _blockTime > kSilenceBeforeDozing;
        if (dozing && _blocks % kBlocksAtATimeWhenDozing != 0) return;
        std::this_thread::sleep_until(_begin + std::chrono::ceil<Clock::duration>(_blocks * _blockTime));
    }

private:
    static constexpr std::chrono::seconds kSilenceBeforeDozing{1};
    static constexpr int kBlocksAtATimeWhenDozing = 8;

    const std::chrono::duration<double> _blockTime;
    const Clock::time_point _begin = Clock::now();
    long _blocks = 0;
    long _lastSoundingBlock = 0;
};

/// Renders on a thread of its own, at the pace of a sound card or, without one, of the clock.
class RealTimeDevice final : public Device {
public:
    RealTimeDevice(const Format& format, std::unique_ptr<SoundCard> card)
        : Device(format), _card(std::move(card)) {}
    ~RealTimeDevice() override { stop(); }

    void start(Renderer renderer) override {
        stop();
        _thread = std::jthread(
            [this, renderer = std::move(renderer)](const std::stop_token& stop) { run(renderer, stop); });
    }

    void stop() override {
        _thread = {};
        // Said once the writer has ended, which never prints.
        if (_card) _card->reportLateBlocks(stderr);
        if (_lost) _card.reset();
    }

private:
    void run(const Renderer& renderer, const std::stop_token& stop) {
        becomeAudioThread();
        Channels block(format().channels, std::vector<float>(format().blockFrames));
        const std::vector<float*> channels = pointersTo(block);

        while (_card && !_lost && !stop.stop_requested()) {
            renderer(channels.data(), format().channels, format().blockFrames);
            if (_card->play(channels.data(), stop)) continue;
            _lost = true;
            std::fputs("zembrak: lost the sound output; going on without sound\n", stderr);
        }
        // Lessons follow the music, so time must pass even when nobody hears it.
        Pacer pacer(format());
        while (!stop.stop_requested()) {
            renderer(channels.data(), format().channels, format().blockFrames);
            pacer.waitAfter(block);
        }
    }

    std::unique_ptr<SoundCard> _card;
    /// Set by the writer when the card stopped taking sound; the card is let go once the writer has ended.
    bool _lost = false;
    std::jthread _thread;
};

class OnDemandDevice final : public Device {
public:
    using Device::Device;
    ~OnDemandDevice() override { stop(); }

    void start(Renderer renderer) override {
        const std::lock_guard lock(_mutex);
        _renderer = std::move(renderer);
        _started = this;
    }

    void stop() override {
        const std::lock_guard lock(_mutex);
        if (_started == this) _started = nullptr;
    }

    static Channels render(int frames) {
        const std::lock_guard lock(_mutex);
        const Format format = _started ? _started->format() : selectedFormat;
        Channels mix(format.channels, std::vector<float>(frames));
        std::vector<float*> cursors = pointersTo(mix);
        for (int left = _started ? frames : 0; left > 0; left -= format.blockFrames) {
            const int count = std::min(left, format.blockFrames);
            _started->_renderer(cursors.data(), format.channels, count);
            for (float*& cursor : cursors) cursor += count;
        }
        return mix;
    }

private:
    static inline std::mutex _mutex;
    static inline OnDemandDevice* _started = nullptr;

    Renderer _renderer;
};

std::unique_ptr<SoundCard> openSoundCard() {
    std::unique_ptr<SoundCard> card = SoundCard::open(selectedFormat);
    // The device is opened anew at every return to the foreground.
    static bool reported = false;
    if (!card && !std::exchange(reported, true)) {
        std::fputs("zembrak: no sound output found; going on without sound\n", stderr);
    }
    return card;
}

}  // namespace

void select(Kind kind, const Format& format) {
    selectedKind = kind;
    selectedFormat = format;
}

std::unique_ptr<Device> open() {
    if (selectedKind == Kind::OnDemand) return std::make_unique<OnDemandDevice>(selectedFormat);
    return std::make_unique<RealTimeDevice>(selectedFormat,
                                            selectedKind == Kind::System ? openSoundCard() : nullptr);
}

StreamHold::StreamHold() {
    ++streamHolds;
}

StreamHold::~StreamHold() {
    --streamHolds;
}

bool streamsPlaying() {
    return streamHolds > 0;
}

bool keepsRealTime() {
    return selectedKind != Kind::OnDemand;
}

std::vector<std::vector<float>> renderOnDemand(int frames) {
    return OnDemandDevice::render(frames);
}

}  // namespace audio_output
