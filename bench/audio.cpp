// The audio engine's figures, for each back end, at 48 kHz in blocks of 128 frames.

#include <juce_audio_formats/juce_audio_formats.h>

#include <malloc.h>

#include <atomic>
#include <deque>
#include <fstream>
#include <thread>

#include "bench/support/Figures.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/BVOutputRecorder.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Audio/BVSynthesizer.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "juce/OutputDevice.h"
#include "support/AppDriver.h"
#include "support/LyingFiles.h"

namespace {

thread_local bool onAudioThread = false;
std::atomic<long> audioThreadAllocations = 0;

void countAllocation() {
    if (onAudioThread) ++audioThreadAllocations;
}

}  // namespace

// Counted below operator new, since JUCE's containers call these directly.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);

void* malloc(size_t size) noexcept {
    countAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    countAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size) noexcept {
    countAllocation();
    return __libc_realloc(memory, size);
}
}

namespace {

using support::Sound;
using namespace std::chrono_literals;

struct BackEnd {
    std::string name;
    std::string figurePrefix;
    double samplerLimit;
};

const BackEnd kBackEnds[] = {{"juce", "", 0.8}, {"dezedod", "dezedod_", 1.0}};

constexpr int kVoices = 16;
constexpr int kBlockFrames = 128;
constexpr int kRounds = 25;
/// Two seconds: less than a pad lasts.
constexpr int kTimedFrames = 750 * kBlockFrames;

/// Marks the audio thread.
class Probe final : public BVBaseAudioIOCallback {
public:
    Probe() : BVBaseAudioIOCallback(0) {}

    void audioDeviceIOCallbackInt(const float**, int, float**, int, int) override {
        onAudioThread = true;
        if (allocateOnce.exchange(false)) _proof = std::make_unique<int>();
    }

    /// To show that allocations are being counted.
    std::atomic<bool> allocateOnce = false;

private:
    std::unique_ptr<int> _proof;
};

/// Runs before the recorder and overwrites the left channel with a count, in which a take shows its gaps.
class FrameNumberer final : public BVBaseAudioIOCallback {
public:
    FrameNumberer() : BVBaseAudioIOCallback(0) {}

    void audioDeviceIOCallbackInt(const float**, int, float** outputs, int, int numSamples) override {
        for (int frame = 0; frame < numSamples; ++frame)
            outputs[0][frame] = (frames++ % kPeriod + 0.5f) / kFullScale;
    }

    static long framesMissingFrom(const Sound& take) {
        long missing = 0;
        for (int frame = 1; frame < take.frames(); ++frame) {
            const long step = std::lround((take.left()[frame] - take.left()[frame - 1]) * kFullScale);
            missing += (step - 1 + kPeriod) % kPeriod;
        }
        return missing;
    }

    std::atomic<long> frames = 0;

private:
    static constexpr float kFullScale = 32768;
    /// A prime, so that no number of lost blocks hides in a whole period.
    static constexpr long kPeriod = 32749;
};

/// How far the resident memory rose above where it stood, while `kit` opened as the pads open one. Gives
/// how many of its samples loaded.
std::pair<double, std::size_t> peakMibToOpen(support::AppDriver& app, std::deque<BVSynthItem>& kit) {
    const auto statusMib = [](const std::string& field) {
        std::ifstream status("/proc/self/status");
        for (std::string name; status >> name;) {
            double kib = 0;
            if (name == field && status >> kib) return kib / 1024;
        }
        return 0.0;
    };
    // What the run before freed goes back to the system first, or this kit would reuse it unseen.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusMib("VmRSS:");
    std::size_t loaded = 0;
    {
        BVSynthesizer synth;
        std::size_t done = 0;
        for (BVSynthItem& item : kit) {
            synth.loadItem(&item, [&](bool ok) {
                ++done;
                loaded += ok;
            });
        }
        EXPECT_TRUE(app.waitUntil([&] { return done == kit.size(); }));
    }
    return {statusMib("VmHWM:") - before, loaded};
}

/// A kit of Ogg Vorbis samples, opened as the pads open one: once as encoded, once with every sample
/// claiming half an hour in the position of its last page, and once as giant files that hold what
/// they claim, as a new user's server might send them.
class KitMemory {
public:
    static constexpr int kSamples = 15;
    static constexpr int kSampleRate = 44100;
    static constexpr std::uint32_t kClaimedFrames = 30 * 60 * kSampleRate;
    /// A minute of eight channels at 192 kHz: quiet, then a hit.
    static constexpr double kGiantRate = 192000;
    static constexpr int kGiantChannels = 8;
    static constexpr double kGiantSeconds = 60;
    static constexpr double kGiantHitSeconds = 0.25;

    /// Writes its files with `app`.
    explicit KitMemory(support::AppDriver& app) : _app(app) {
        const std::string giant = _app.dataPath("giant.ogg");
        writeGiant(giant);
        for (int sample = 0; sample < kSamples; ++sample) {
            // A struck drum: noise that dies away in half a second.
            std::uint32_t noise = 12345u + sample;
            const Sound hit = Sound::generate(
                kSampleRate / 2,
                [&](int frame) {
                    noise = noise * 1664525u + 1013904223u;
                    return std::exp(-8.0f * frame / kSampleRate) *
                           (static_cast<float>(noise >> 8) / (1 << 24) - 0.5f);
                },
                kSampleRate);
            const std::string wav = _app.dataPath("hit" + std::to_string(sample) + ".wav");
            _app.writeFile(wav, Sound::combine({hit, hit}).toWav());
            const std::string honest = _app.dataPath("honest" + std::to_string(sample) + ".ogg");
            EXPECT_TRUE(support::encodeFile(wav, "ogg", honest));
            const std::string lying = _app.dataPath("lying" + std::to_string(sample) + ".ogg");
            _app.writeFile(lying, support::claimingFrames(_app.readFile(honest), "ogg", kClaimedFrames));
            _honest.emplace_back(honest, sample + 1, 1, BVSynthItem::kNoGroup, false);
            _lying.emplace_back(lying, sample + 1, 1, BVSynthItem::kNoGroup, false);
            // One file for every pad: each is decoded on its own all the same.
            _giant.emplace_back(giant, sample + 1, 1, BVSynthItem::kNoGroup, false);
        }
    }

    /// The kit's bloat: what opening it takes beyond what opening it honest does. Every sample loads.
    double lyingOverHonestMib() {
        // The lying kit first, so that it cannot reuse what the honest one left behind.
        const auto [lying, loaded] = peakMibToOpen(_app, _lying);
        EXPECT_EQ(loaded, _lying.size());
        return lying - peakMibToOpen(_app, _honest).first;
    }

    /// The same for the giant kit, of which every sample is cut to its part of the kit's budget.
    double giantOverHonestMib() {
        const auto [giant, loaded] = peakMibToOpen(_app, _giant);
        EXPECT_EQ(loaded, _giant.size());
        return giant - peakMibToOpen(_app, _honest).first;
    }

private:
    /// Once for the whole run: encoding it takes a while.
    static void writeGiant(const std::string& path) {
        if (juce::File(path).existsAsFile()) return;
        constexpr int kBlock = 8192;
        constexpr int kLowestQuality = 0;
        juce::OggVorbisAudioFormat ogg;
        auto* stream = new juce::FileOutputStream(juce::File(path));
        const std::unique_ptr<juce::AudioFormatWriter> writer(
            ogg.createWriterFor(stream, kGiantRate, kGiantChannels, 16, {}, kLowestQuality));
        ASSERT_TRUE(writer);
        juce::AudioBuffer<float> block(kGiantChannels, kBlock);
        juce::Random random(1);
        const auto frames = static_cast<int64_t>(kGiantSeconds * kGiantRate);
        const auto hit = static_cast<int64_t>((kGiantSeconds - kGiantHitSeconds) * kGiantRate);
        for (int64_t done = 0; done < frames; done += kBlock) {
            block.clear();
            for (auto frame = std::max<int64_t>(0, hit - done); frame < kBlock; ++frame) {
                for (int channel = 0; channel < kGiantChannels; ++channel)
                    block.setSample(channel, static_cast<int>(frame), 0.5f * (random.nextFloat() - 0.5f));
            }
            writer->writeFromAudioSampleBuffer(block, 0,
                                               static_cast<int>(std::min<int64_t>(kBlock, frames - done)));
        }
    }

    support::AppDriver& _app;
    std::deque<BVSynthItem> _honest, _lying, _giant;
};

class AudioBench : public support::AppDriver {
protected:
    static BVAudioEngine& audio() { return *BVApplication::shared()->getAudioEngine(); }

    void SetUp() override {
        startJava();
        BVCocosThread::initialize();
        // More pads than voices, and at the rate of most kits, which is not the device's.
        for (int note = 1; note <= kVoices + 4; ++note) {
            const std::string path = dataPath("pad" + std::to_string(note) + ".wav");
            const Sound side = Sound::tone(100.0 * note, 3, 0.04f, 44100);
            writeFile(path, Sound::combine({side, side}).toWav());
            _pads.emplace_back(path, note, 1, BVSynthItem::kNoGroup, false);
        }
    }

    void start(const BackEnd& backEnd, audio_output::Kind device) {
        _synth.reset();
        useAudioBackEnd(backEnd.name);
        audio_output::select(device);
        audio().initialize();
        _synth = std::make_unique<BVSynthesizer>();
        std::size_t loaded = 0;
        for (BVSynthItem& pad : _pads) _synth->loadItem(&pad, [&](bool ok) { loaded += ok; });
        ASSERT_TRUE(waitUntil([&] { return loaded == _pads.size(); }));
    }

    /// Through the whole device callback.
    double ourSeconds() {
        return bench::bestSeconds(kRounds, [&] {
            for (int voice = 0; voice < kVoices; ++voice) _synth->play(&_pads[voice]);
            const Sound mix = Sound::pull(kTimedFrames);
            EXPECT_FALSE(mix.slice(kTimedFrames - kBlockFrames).isSilent());
            for (int voice = 0; voice < kVoices; ++voice) _synth->stop(&_pads[voice]);
            Sound::pull(4 * kBlockFrames);
        });
    }

    double stockSeconds() {
        juce::Synthesiser stock;
        stock.setCurrentPlaybackSampleRate(Sound::kRate);
        for (int note = 1; note <= kVoices; ++note) {
            const auto reader = BVJuceHelper::createReaderFor(_pads[note - 1].getFilePath());
            const double ramp = 256 / reader->sampleRate;
            stock.addSound(
                new juce::SamplerSound({}, *reader, juce::BigInteger().setBit(note), note, ramp, ramp, 60));
            stock.addVoice(new juce::SamplerVoice);
        }
        juce::AudioBuffer<float> block(2, kBlockFrames);
        const juce::MidiBuffer noMessages;
        return bench::bestSeconds(kRounds, [&] {
            for (int note = 1; note <= kVoices; ++note) stock.noteOn(1, note, 1.0f);
            for (int frame = 0; frame < kTimedFrames; frame += kBlockFrames) {
                block.clear();
                stock.renderNextBlock(block, noMessages, 0, kBlockFrames);
            }
            EXPECT_GT(block.getMagnitude(0, kBlockFrames), 0);
            stock.allNotesOff(1, false);
        });
    }

    /// Fast hits all over the kit to a looping track, in real time.
    void drum(double seconds) {
        const auto track = BVStreamedPlayer::createUnique(_pads.front().getFilePath());
        track->setLooping(true);
        track->play();
        const double end = bench::now() + seconds;
        for (std::size_t hit = 0; bench::now() < end; ++hit) {
            _synth->play(&_pads[hit % _pads.size()]);
            step();
            std::this_thread::sleep_for(20ms);
        }
    }

    long allocationsWhileRecording() {
        Probe probe;
        probe.allocateOnce = true;
        audio().addAudioIOCallback(&probe);
        EXPECT_TRUE(waitFor([&] { return !probe.allocateOnce && audioThreadAllocations > 0; }));
        audioThreadAllocations = 0;

        BVOutputRecorder recorder;
        recorder.startCapturing(dataPath("take.flac"), BVAudioFormat::FLAC);
        drum(10);
        recorder.stopCapturing();
        audio().removeAudioIOCallback(&probe);
        return audioThreadAllocations;
    }

    long framesDroppedUnderLoad() {
        std::vector<std::jthread> hogs;
        for (unsigned core = 0; core < std::thread::hardware_concurrency(); ++core) {
            hogs.emplace_back([](const std::stop_token& stop) {
                while (!stop.stop_requested()) continue;
            });
        }
        FrameNumberer numberer;
        audio().addAudioIOCallback(&numberer);
        BVOutputRecorder recorder;
        recorder.startCapturing(dataPath("take.flac"), BVAudioFormat::FLAC);
        const long before = numberer.frames;
        drum(30);
        const long played = numberer.frames - before;
        recorder.stopCapturing();
        audio().removeAudioIOCallback(&numberer);

        const Sound take = Sound::read(dataPath("take.flac"));
        return std::max(FrameNumberer::framesMissingFrom(take), played - take.frames());
    }

private:
    std::deque<BVSynthItem> _pads;
    std::unique_ptr<BVSynthesizer> _synth;
};

TEST_F(AudioBench, Figures) {
    for (const BackEnd& backEnd : kBackEnds) {
        const std::string& prefix = backEnd.figurePrefix;
        start(backEnd, audio_output::Kind::OnDemand);
        KitMemory kits(*this);
        bench::report(prefix + "peak_rss_lying_kit_over_honest_mib", kits.lyingOverHonestMib(), 50);
        bench::report(prefix + "peak_rss_giant_kit_over_honest_mib", kits.giantOverHonestMib(), 300);
        const double ours = ourSeconds();
        bench::report(prefix + "sampler_ns_per_frame", ours / kTimedFrames * 1e9);
        bench::report(prefix + "sampler_vs_stock_juce", ours / stockSeconds(), backEnd.samplerLimit);

        start(backEnd, audio_output::Kind::Silent);
        bench::report(prefix + "audio_thread_allocations", allocationsWhileRecording(), 0);
        bench::report(prefix + "recorder_dropped_frames", framesDroppedUnderLoad(), 0);
    }
}

}  // namespace
