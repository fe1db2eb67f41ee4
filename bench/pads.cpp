// The pads screen's figures: the real screen in the real main loop, on a device that keeps real time at
// 48 kHz in blocks of 128 frames.

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <ctime>
#include <random>
#include <thread>

#include "Audio/TBXPadsInstrument.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "bench/support/Figures.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVAudioLoader.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/MainLoop.h"
#include "support/PadsScreenTest.h"

namespace {

using support::Sound;
using Seconds = std::chrono::duration<double>;

constexpr double kBlockSeconds = 128.0 / Sound::kRate;
constexpr int kHits = 500;
constexpr int kMarkFrames = 480;
constexpr double kLostAfterSeconds = 1;
constexpr int kOpenRounds = 7;

/// Notes when the right channel starts to sound. That channel carries only a short mark for each hit.
class OnsetProbe final : public BVBaseAudioIOCallback {
public:
    OnsetProbe() : BVBaseAudioIOCallback(0) {}

    void audioDeviceIOCallbackInt(const float**, int, float** outputs, int, int numSamples) override {
        const double blockTime = bench::now();
        for (int frame = 0; frame < numSamples; ++frame) {
            const bool sounding = outputs[1][frame] != 0;
            if (sounding && !_sounding) latest = blockTime + 1.0 * frame / Sound::kRate;
            _sounding = sounding;
        }
    }

    std::atomic<double> latest = 0;

private:
    bool _sounding = false;
};

class PadsBench : public support::PadsScreenTest {
protected:
    void runUntil(const std::function<bool()>& done) {
        while (!done()) _loop.runFrame();
    }

    void runFor(double seconds) {
        runUntil([end = bench::now() + seconds] { return bench::now() >= end; });
    }

    /// Of the whole process, the Java side included.
    double idleCpuShare() {
        runFor(3);
        const std::clock_t cpuBefore = std::clock();
        const double before = bench::now();
        runFor(10);
        return 1.0 * (std::clock() - cpuBefore) / CLOCKS_PER_SEC / (bench::now() - before);
    }

    double kitOpenOverDecode() {
        const double opening = bench::bestSeconds(kOpenRounds, [&] {
            pick(kit(kStudio), false);
            runUntil([] { return !controller().isBusy(); });
        });
        const auto pads = app().getPads(kit(kStudio));
        return opening / bench::bestSeconds(kOpenRounds, [&] {
                   for (const tbx::Pad* pad : pads) {
                       BVAudioLoader::loadBufferSync(pad->getFilePath(),
                                                     BVAudioBuffer::ChannelLayout::PerChannel,
                                                     [](auto samples, auto) { EXPECT_TRUE(samples); });
                   }
               });
    }

    /// The file keeps its left channel, and so its length and its cost.
    static void markRightChannel(const std::string& path, const std::string& marked, int frames) {
        const Sound left = Sound::read(path).channel(0);
        const Sound right =
            Sound::generate(left.frames(), [&](int frame) { return frame < frames ? 0.5f : 0.0f; });
        writeFile(marked, Sound::combine({left, right}).toWav());
    }

    void playAlongAndRecord() {
        const auto pads = app().getPads(kit(kStudio));
        for (tbx::Pad* pad : pads) {
            const std::string marked = dataPath(pad->getName() + ".wav");
            markRightChannel(pad->getFilePath(), marked, kMarkFrames);
            pad->setFilePath(marked);
        }
        bool loaded = false;
        controller().getDrumsManager()->getPadsInstrument()->init(pads, [&] { loaded = true; });
        runUntil([&] { return loaded; });

        const std::string music = dataPath("music.wav");
        markRightChannel(paths().getTrackPath(app().getSelectedTrack()), music, 0);
        BVEventBus::shared()->post(tbx::Event::SoundSelected{BVDeviceSound::create("Music", music)});
        tap("btnRecording");
        ASSERT_EQ(page("recorder"), 1);
        runFor(1);
    }

    /// In blocks, for the hits that were heard.
    std::vector<double> hitLatencies() {
        const engine::GLView& view = *engine::Director::shared().getGLView();
        std::vector<engine::Vec2> pixels;
        for (int drum = tbx::DrumId::Crash1; drum <= tbx::DrumId::Kick2; ++drum)
            pixels.push_back(view.designToFrame(pointOn(drum)));

        OnsetProbe probe;
        BVApplication::shared()->getAudioEngine()->addAudioIOCallback(&probe);
        std::vector<double> latencies;
        std::atomic<bool> finished = false;
        std::thread drummer([&] {
            std::mt19937 random;
            for (int hit = 0; hit < kHits; ++hit) {
                std::this_thread::sleep_for(Seconds(std::uniform_real_distribution(0.03, 0.09)(random)));
                const engine::Vec2 pixel = pixels[random() % pixels.size()];
                const double touched = bench::now();
                view.postTouch(engine::TouchEvent::Phase::Began, 0, pixel);
                while (probe.latest < touched && bench::now() < touched + kLostAfterSeconds)
                    std::this_thread::sleep_for(Seconds(kBlockSeconds));
                if (probe.latest >= touched) latencies.push_back((probe.latest - touched) / kBlockSeconds);
                view.postTouch(engine::TouchEvent::Phase::Ended, 0, pixel);
            }
            finished = true;
        });
        runUntil([&] { return finished.load(); });
        drummer.join();
        BVApplication::shared()->getAudioEngine()->removeAudioIOCallback(&probe);
        return latencies;
    }

    void reportHitLatency(const std::string& prefix, std::optional<double> medianLimit) {
        playAlongAndRecord();
        const std::vector<double> latencies = hitLatencies();
        ASSERT_FALSE(latencies.empty());
        bench::report(prefix + "hits_lost", static_cast<double>(kHits - latencies.size()), 0);
        bench::report(prefix + "hit_latency_p50_blocks", bench::percentile(latencies, 0.5), medianLimit);
        bench::report(prefix + "hit_latency_p99_blocks", bench::percentile(latencies, 0.99), 3);
    }

private:
    engine::MainLoop _loop;
};

TEST_F(PadsBench, Figures) {
    useRealTimeAudio();
    inEarlierRun([&] {
        useAudioBackEnd("dezedod");
        open();
        reportHitLatency("dezedod_", std::nullopt);
    });

    open();
    bench::report("idle_cpu_share", idleCpuShare(), 0.05);
    bench::report("kit_open_vs_decode", kitOpenOverDecode(), 1.5);
    reportHitLatency("", 1.3);
}

}  // namespace
