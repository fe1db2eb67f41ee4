// The pads screen's figures: the real screen in the real main loop, on a device that keeps real time at
// 48 kHz in blocks of 128 frames.

#include <juce_audio_formats/juce_audio_formats.h>

#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include "Audio/TBXPadsInstrument.h"
#include "Downloaders/TBXKitDownloader.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Scenes/TBXSaveRecordingScene.h"
#include "Scenes/TBXSceneParams.h"
#include "bench/support/Figures.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVAudioLoader.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"
#include "brenlib/Network/BVDownloader.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/MainLoop.h"
#include "support/PadsScreenTest.h"
#include "support/Paths.h"
#include "support/TestServer.h"

namespace {

using support::Sound;
using Seconds = std::chrono::duration<double>;

constexpr double kBlockSeconds = 128.0 / Sound::kRate;
constexpr int kHits = 500;
// 10 ms at 48 kHz. It must stay shorter than the drummer's shortest pause of 30 ms, so that the
// channel is silent again before the next hit.
constexpr int kMarkFrames = 480;
constexpr double kLostAfterSeconds = 1;
constexpr int kOpenRounds = 7;
constexpr double kTakeSeconds = 600;
constexpr double kSecondsBetweenSaves = 6;
// Enough for a whole run: 500 hits with pauses of 60 ms on average take a little over 30 s, and
// with saves at least 6 s apart about six can start in that time.
constexpr int kBusySaves = 8;
/// Packages of the demo catalog.
constexpr char kKitPackage[] = "catalog/public/kits/lcdHIXNgwERhEieBwjt7/Sounds.zip";
constexpr char kSkinPackage[] = "catalog/public/skins/skin-classic/package.zip";

/// Notes when the right channel starts to sound. That channel carries only a short mark for each hit.
class OnsetProbe final : public BVBaseAudioIOCallback {
public:
    OnsetProbe() : BVBaseAudioIOCallback(0) {}

    // Runs on the audio thread and only reads the output. An onset is a step from silence to
    // sound, dated by the start of the callback plus its place in the block: frame 64 adds 1.33
    // ms.
    void audioDeviceIOCallbackInt(const float**, int, float** outputs, int, int numSamples) override {
        const double blockTime = bench::now();
        for (int frame = 0; frame < numSamples; ++frame) {
            const bool sounding = outputs[1][frame] != 0;
            if (sounding && !_sounding) latest = blockTime + 1.0 * frame / Sound::kRate;
            _sounding = sounding;
        }
    }

    // Written by the audio thread and read by the drummer's. Zero lies before any touch, so it
    // never passes for an answer.
    std::atomic<double> latest = 0;

private:
    // Kept from block to block, as a mark of 480 frames spans several blocks and must count as one
    // onset.
    bool _sounding = false;
};

class PadsBench : public support::PadsScreenTest {
protected:
    void runUntil(const std::function<bool()>& done) {
        while (!done()) _loop.runFrame();
    }

    void runFor(double seconds) {
        // The end is worked out once, when the lambda is made, and not at each check.
        runUntil([end = bench::now() + seconds] { return bench::now() >= end; });
    }

    /// Of the whole process, the Java side included.
    double idleCpuShare() {
        runFor(3);
        const std::clock_t cpuBefore = std::clock();
        const double before = bench::now();
        runFor(10);
        // std::clock adds up the processor time of all threads, so the share can exceed 1. Using
        // 0.4 s in 10 s gives 0.04.
        return 1.0 * (std::clock() - cpuBefore) / CLOCKS_PER_SEC / (bench::now() - before);
    }

    double kitOpenOverDecode() {
        const double opening = bench::bestSeconds(kOpenRounds, [&] {
            pick(kit(kStudio), false);
            runUntil([] { return !controller().isBusy(); });
        });
        const auto pads = app().getPads(kit(kStudio));
        // The yardstick is a plain decode of the same files one after another, so the ratio tells
        // what opening a kit adds to, or saves on, that work.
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
        // The mark begins at the very first frame, so its onset is the start of the sample. With
        // `frames` at 0 the channel is silent throughout, as the music needs in order not to set
        // off the probe.
        const Sound right =
            Sound::generate(left.frames(), [&](int frame) { return frame < frames ? 0.5f : 0.0f; });
        writeFile(marked, Sound::combine({left, right}).toWav());
    }

    void playAlongAndRecord() {
        playAlong();
        tap("btnRecording");
        // Makes sure that the recorder is on, as the latencies are meant to include its cost.
        ASSERT_EQ(page("recorder"), 1);
        runFor(1);
    }

    /// Loads the kit with a mark on each sample, and plays a track under it.
    void playAlong() {
        const auto pads = app().getPads(kit(kStudio));
        for (tbx::Pad* pad : pads) {
            const std::string marked = dataPath(pad->getName() + ".wav");
            markRightChannel(pad->getFilePath(), marked, kMarkFrames);
            // The paths have to change before init gets the pads below, or it would load the
            // unmarked samples.
            pad->setFilePath(marked);
        }
        bool loaded = false;
        controller().getDrumsManager()->getPadsInstrument()->init(pads, [&] { loaded = true; });
        // The callback writes to a local variable, so this must not return before it has run.
        runUntil([&] { return loaded; });

        const std::string music = dataPath("music.wav");
        markRightChannel(paths().getTrackPath(app().getSelectedTrack()), music, 0);
        BVEventBus::shared()->post(tbx::Event::SoundSelected{BVDeviceSound::create("Music", music)});
    }

    /// In blocks, for the hits that were heard.
    std::vector<double> hitLatencies(const std::function<void()>& meanwhile = [] {}) {
        const engine::GLView& view = *engine::Director::shared().getGLView();
        std::vector<engine::Vec2> pixels;
        for (int drum = tbx::DrumId::Crash1; drum <= tbx::DrumId::Kick2; ++drum)
            pixels.push_back(view.designToFrame(pointOn(drum)));

        OnsetProbe probe;
        BVApplication::shared()->getAudioEngine()->addAudioIOCallback(&probe);
        std::vector<double> latencies;
        std::atomic<bool> finished = false;
        std::thread drummer([&] {
            // Seeded by default, so every run has the same pauses and the same order of drums.
            std::mt19937 random;
            for (int hit = 0; hit < kHits; ++hit) {
                std::this_thread::sleep_for(Seconds(std::uniform_real_distribution(0.03, 0.09)(random)));
                const engine::Vec2 pixel = pixels[random() % pixels.size()];
                const double touched = bench::now();
                view.postTouch(engine::TouchEvent::Phase::Began, 0, pixel);
                // An onset before the touch belongs to an earlier hit. After one second without a
                // new one the hit counts as lost.
                while (probe.latest < touched && bench::now() < touched + kLostAfterSeconds)
                    std::this_thread::sleep_for(Seconds(kBlockSeconds));
                // An onset 4 ms after the touch gives 1.5 blocks. Lost hits add nothing, so
                // callers find their number from how many are missing out of kHits.
                if (probe.latest >= touched) latencies.push_back((probe.latest - touched) / kBlockSeconds);
                view.postTouch(engine::TouchEvent::Phase::Ended, 0, pixel);
            }
            finished = true;
        });
        runUntil([&] {
            meanwhile();
            return finished.load();
        });
        // Until the join only the drummer touches `latencies`; after it they can be returned
        // without a lock.
        drummer.join();
        // The probe lives on this stack, so the engine must let go of it before the return.
        BVApplication::shared()->getAudioEngine()->removeAudioIOCallback(&probe);
        return latencies;
    }

    void reportHitLatency(const std::string& prefix, std::optional<double> medianLimit, double slowestLimit) {
        playAlongAndRecord();
        const std::vector<double> latencies = hitLatencies();
        // Percentiles need at least one value.
        ASSERT_FALSE(latencies.empty());
        bench::report(prefix + "hits_lost", static_cast<double>(kHits - latencies.size()), 0);
        bench::report(prefix + "hit_latency_p50_blocks", bench::percentile(latencies, 0.5), medianLimit);
        bench::report(prefix + "hit_latency_p99_blocks", bench::percentile(latencies, 0.99), slowestLimit);
    }

    /// Hits while a kit and a skin package install, one after the other and again, and ten-minute
    /// takes are kept. Also gives how long one frame took at most during an install and during a save.
    void reportBusyHitLatency(const std::string& prefix, const support::TestServer& server) {
        playAlong();
        const std::string take = dataPath("take.flac");
        writeTake(take, kTakeSeconds);
        bench::report(prefix + "take_mib", static_cast<double>(std::filesystem::file_size(take)) / (1 << 20));
        bench::report(prefix + "install_engine_stall_ms",
                      longestFrameMs([&] { return installBoth(server); }));
        // The longest frame of a second with nothing under way, to read the stalls of installing
        // and saving against.
        bench::report(prefix + "idle_longest_frame_ms",
                      longestFrameMs([] { return [end = bench::now() + 1] { return bench::now() < end; }; }));
        bench::report(prefix + "save_engine_stall_ms", saveStallMs(take));

        // Opened ahead, as a user opens the scene when a take ends, not while drumming.
        std::filesystem::copy_file(take, paths().getTempRecordFilePath(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<engine::RefPtr<tbx::SaveRecordingScene>> saveScenes;
        for (int i = 0; i < kBusySaves; ++i) saveScenes.push_back(openSaveScene());

        std::function<bool()> installing = [] { return false; };
        std::function<bool()> saving = [] { return false; };
        double nextSave = bench::now() + 1;
        const std::vector<double> latencies = hitLatencies([&] {
            // Called each frame: a finished pair of installs starts again at once, while saves
            // wait for both the last one to end and their time to come. Each save uses up one
            // scene.
            if (!installing()) installing = installBoth(server);
            if (!saving() && bench::now() >= nextSave && !saveScenes.empty()) {
                saving = keep(take, saveScenes.back());
                saveScenes.pop_back();
                nextSave = bench::now() + kSecondsBetweenSaves;
            }
        });
        // Work begun near the last hit still needs frames to end, and the server must stay up for
        // it.
        runUntil([&] { return !installing() && !saving(); });
        ASSERT_FALSE(latencies.empty());
        bench::report(prefix + "hits_lost_busy", static_cast<double>(kHits - latencies.size()), 0);
        bench::report(prefix + "hit_latency_busy_p50_blocks", bench::percentile(latencies, 0.5), 1.5);
        bench::report(prefix + "hit_latency_busy_p99_blocks", bench::percentile(latencies, 0.99), 3);
    }

private:
    /// Starts what `start` gives, and runs frames until it says it is done. In milliseconds.
    double longestFrameMs(const std::function<std::function<bool()>()>& start) {
        double longest = 0;
        const auto frame = [&](const std::function<void()>& run) {
            const double before = bench::now();
            run();
            longest = std::max(longest, bench::now() - before);
        };
        std::function<bool()> underWay;
        // The call that starts the work is timed like a frame, since whatever it does itself also
        // holds up the engine thread.
        frame([&] { underWay = start(); });
        while (underWay()) frame([&] { _loop.runFrame(); });
        return longest * 1000;
    }

    /// Downloads the two packages through the path that kits and skins take. Gives whether either is
    /// still on its way.
    std::function<bool()> installBoth(const support::TestServer& server) {
        // Shared, because the callbacks outlive this call. Each download gets the same function
        // for both of its callbacks, so whichever one comes lowers the count from 2 to 1, and then
        // to 0.
        auto pending = std::make_shared<int>(2);
        const auto done = [pending](auto&&...) { --*pending; };
        const std::string base = "http://" + server.address();
        BVDownloader::shared()->downloadZipFolder(base + "/kit.zip", writablePath("audio/Busy/Sounds/"), done,
                                                  done);
        BVDownloader::shared()->downloadZipFolder(base + "/skin.zip", writablePath("skins/busy/"), done,
                                                  done);
        return [pending] { return *pending > 0; };
    }

    /// Keeps a copy of `take` as the save scene keeps the one just recorded, under the kit. The copy is
    /// made on a thread of its own before the save begins. Gives whether it is still under way.
    static std::function<bool()> keep(const std::string& take,
                                      engine::RefPtr<tbx::SaveRecordingScene> scene) {
        // This flag crosses from the copying thread to the engine's, hence the atomic. All three
        // states are shared because copies of the returned function must see the same progress,
        // and the detached thread may run on after this returns.
        auto copied = std::make_shared<std::atomic<bool>>(false);
        std::thread([take, copied, path = paths().getTempRecordFilePath()] {
            std::filesystem::copy_file(take, path, std::filesystem::copy_options::overwrite_existing);
            *copied = true;
        }).detach();
        auto started = std::make_shared<bool>(false);
        auto saved = std::make_shared<std::optional<bool>>();
        // Each call moves on by one stage at most: wait for the copy, start the save once, then
        // wait for its result. Asked again after the end, it still says false.
        return [copied, scene, started, saved] {
            if (!*copied) return true;
            if (!std::exchange(*started, true)) scene->save([saved](bool ok) { *saved = ok; });
            if (!saved->has_value()) return true;
            EXPECT_TRUE(**saved);
            return false;
        };
    }

    /// Under a name of its own, so that no save asks whether to replace another.
    static engine::RefPtr<tbx::SaveRecordingScene> openSaveScene() {
        static int takes = 0;
        engine::RefPtr<tbx::SaveRecordingScene> scene =
            engine::create<tbx::SaveRecordingScene>(std::make_unique<tbx::SaveRecordingSceneParams>());
        // The count sets takes of this process apart, the process id those of others, as in "Busy
        // 4242-1" and "Busy 4242-2".
        const std::string name = "Busy " + std::to_string(::getpid()) + "-" + std::to_string(++takes);
        scene->getView()->getChild("textField.text1")->setText(name);
        return scene;
    }

    /// The longest frame from the press of the save button on.
    double saveStallMs(const std::string& take) {
        std::filesystem::copy_file(take, paths().getTempRecordFilePath(),
                                   std::filesystem::copy_options::overwrite_existing);
        // Opened only once the take is in place, in the same order as for the busy saves.
        const engine::RefPtr<tbx::SaveRecordingScene> scene = openSaveScene();
        std::optional<bool> saved;
        const double stall = longestFrameMs([&] {
            scene->save([&](bool ok) { saved = ok; });
            return [&] { return !saved.has_value(); };
        });
        EXPECT_TRUE(saved.value_or(false));
        return stall;
    }

    /// Of quiet noise, which FLAC packs about as tightly as it packs a mix of drums and music.
    static void writeTake(const std::string& path, double seconds) {
        constexpr int kBlock = 4096;
        juce::FlacAudioFormat flac;
        // JUCE opens an existing file at its end, so an old take would be added to and not
        // replaced.
        std::filesystem::remove(path);
        auto* stream = new juce::FileOutputStream(juce::File(path));
        // The writer owns the stream from here on, and completes the file when it is destroyed.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            flac.createWriterFor(stream, Sound::kRate, 2, 16, {}, 0));
        ASSERT_TRUE(writer);
        juce::AudioBuffer<float> block(2, kBlock);
        juce::Random random(1);
        const auto frames = static_cast<int64_t>(seconds * Sound::kRate);
        for (int64_t done = 0; done < frames; done += kBlock) {
            for (int channel = 0; channel < 2; ++channel) {
                for (int frame = 0; frame < kBlock; ++frame)
                    block.setSample(channel, frame, 0.05f * (random.nextFloat() - 0.5f));
            }
            // Ten minutes are 28'800'000 frames, which is 7'031 full blocks and a last one of
            // 1'024.
            writer->writeFromAudioSampleBuffer(block, 0,
                                               static_cast<int>(std::min<int64_t>(kBlock, frames - done)));
        }
    }

    engine::MainLoop _loop;
};

void servePackages(support::TestServer& server) {
    // The paths are those that installBoth asks for.
    server.serve("/kit.zip", {support::PadsScreenTest::readFile(support::buildPath(kKitPackage))});
    server.serve("/skin.zip", {support::PadsScreenTest::readFile(support::buildPath(kSkinPackage))});
}

TEST_F(PadsBench, Figures) {
    useRealTimeAudio();
    inEarlierRun([&] {
        useAudioBackEnd("dezedod");
        open();
        reportHitLatency("dezedod_", std::nullopt, 2.0);
    });
    // The figures of the juce back end carry no prefix.
    for (const std::string backEnd : {"dezedod", "juce"}) {
        inEarlierRun([&] {
            support::TestServer server;
            servePackages(server);
            useAudioBackEnd(backEnd);
            open({"--service", server.address()});
            reportBusyHitLatency(backEnd == "dezedod" ? "dezedod_" : "", server);
        });
    }

    open();
    // Idle load and kit opening come first: reportHitLatency then points the pads at marked files,
    // starts the music and records, after which the app is no longer idle.
    bench::report("idle_cpu_share", idleCpuShare(), 0.05);
    bench::report("kit_open_vs_decode", kitOpenOverDecode(), 1.5);
    reportHitLatency("", 1.3, 2.2);
}

}  // namespace
