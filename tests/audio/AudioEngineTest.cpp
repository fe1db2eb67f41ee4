/*
 * Tests the audio engine, its taps and timer, the output devices and the sound effects, mostly by
 * pulling blocks on demand and measuring the mix. Suites that end in FOR_EACH_BACK_END repeat on
 * each back end, while plain AudioTest cases start the one they need. Where a test selects the
 * silent or the system output, blocks arrive without being pulled, so what the callbacks share
 * with the test is atomic and the test waits for it.
 */
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "audio/AudioTest.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"
#include "brenlib/Audio/BVJuceTimer.h"
#include "brenlib/Audio/BVOutputRecorder.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "engine/AsyncTaskPool.h"
#include "juce/OutputDevice.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Hands the left channel of every block to a function, for as long as it lives.
class Tap final : public BVBaseAudioIOCallback {
public:
    // Registers in the body, after both members are set, because a running device may call the tap
    // as soon as the engine knows it.
    Tap(BVAudioEngine& audio, unsigned priority, std::function<void(std::span<float>)> hear)
        : BVBaseAudioIOCallback(priority), _audio(audio), _hear(std::move(hear)) {
        _audio.addAudioIOCallback(this);
    }
    // The body runs before the members are destroyed, so _hear still exists until the engine has
    // let go of the tap. The tap may already have been removed by hand, as the priority test does.
    ~Tap() { _audio.removeAudioIOCallback(this); }

    // The span views the buffer that the engine passes in and copies nothing, so a function that
    // writes to it changes that buffer.
    void audioDeviceIOCallbackInt(const float**, int, float** outputs, int, int frames) override {
        _hear({outputs[0], static_cast<std::size_t>(frames)});
    }

private:
    BVAudioEngine& _audio;
    std::function<void(std::span<float>)> _hear;
};

using AudioEngineTest = BackEndTest;

// The taps are added in the order c, b, a, so "abc" can only come from sorting by priority, lowest
// first. The priority 0x80000000 would be negative as a signed int and would then run first. The
// first pull gives "abc" and the second, without the middle tap, "ac".
TEST_P(AudioEngineTest, TapsRunByPriorityUntilRemoved) {
    std::string order;
    const Tap last(audio(), 0x80000000, [&](auto) { order += "c"; });
    std::optional<Tap> middle(std::in_place, audio(), 128, [&](auto) { order += "b"; });
    const Tap first(audio(), 0, [&](auto) { order += "a"; });
    Sound::pull(128);
    // Removed by hand while the object still lives, and once more by its destructor in the next
    // line; the second removal must not disturb the other two.
    audio().removeAudioIOCallback(&*middle);
    middle.reset();
    Sound::pull(128);
    EXPECT_EQ(order, "abcac");
}

TEST_P(AudioEngineTest, PauseAndResumeAreAnnouncedOnce) {
    std::string events;
    TokenHolder listener(audio().getEventBus());
    listener.listen<BVAudioEngine::EventAudioPause>([&](auto&) { events += "pause "; });
    listener.listen<BVAudioEngine::EventAudioResume>([&](auto&) { events += "resume "; });
    // The engine is already running here, so this resume must raise no event, and neither may the
    // second pause below.
    audio().resume();
    audio().pause();
    audio().pause();
    EXPECT_TRUE(audio().isPaused());
    audio().resume();
    EXPECT_EQ(events, "pause resume ");
    EXPECT_EQ(audio().getDeviceSampleRate(), kRate);
}

// Mostly for the thread sanitizer: everything that crosses to a real audio thread, at once.
TEST_P(AudioEngineTest, EverythingMayChangeWhileTheDeviceRuns) {
    audio_output::select(audio_output::Kind::Silent);
    audio().initialize();
    const std::string path = save(Sound::tone(440, 0.5, 0.2f));
    BVSynthItem item(path, 1, 1, 0, false);
    BVSynthesizer synth;
    ASSERT_TRUE(load(synth, item));
    std::atomic<int> soundingBlocks = 0;
    // The last sample stands for its block. A block that happens to end on exactly zero goes
    // uncounted, which only makes the waits below a little longer.
    const Tap tap(audio(), 0, [&](std::span<float> block) { soundingBlocks += block.back() != 0; });
    // The comma operator plays the pad again at each poll, so the wait does not hang on one play()
    // being heard.
    ASSERT_TRUE(waitFor([&] { return synth.play(&item), soundingBlocks > 0; }));

    const auto memory = loadPlayer(path);
    BVOutputRecorder recorder;
    recorder.startCapturing(dataPath("take.flac"), BVAudioFormat::FLAC);
    // Declared after the synthesizer and the item, so it is stopped and joined before either is
    // destroyed, even when an ASSERT leaves the test early.
    const std::jthread metronome([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms)) synth.play(&item);
    });
    for (int round = 1; round <= 12; ++round) {
        // Made anew in each round, so that a streamed player is also created and destroyed while
        // the device asks for blocks.
        const auto streamed = BVStreamedPlayer::createUnique(path);
        // Nobody waits for the tempo change or the reload below, so both can finish in the middle
        // of the changes that follow.
        memory->changeTempoAsync(round % 2 ? 0.7f : 1.1f, 3, nullptr);
        synth.loadItem(&item, nullptr);
        // Ten more sounding blocks end the round, so each round overlaps with real output however
        // fast this thread runs.
        const int goal = soundingBlocks + 10;
        ASSERT_TRUE(waitUntil([&] {
            // Follows the parity of the block count, so the settings flip at the pace of the audio
            // thread and not at each poll.
            const bool flip = soundingBlocks % 2;
            synth.setSpeed(flip ? 0.5f : 2.0f);
            synth.setVolume(&item, flip ? 0.5f : 1.0f);
            synth.setIsLooping(&item, flip);
            for (BVPlayer* player : std::initializer_list<BVPlayer*>{streamed.get(), memory.get()}) {
                player->pause();
                player->setSpeed(flip ? 0.5 : 2.0);
                player->setVolume(flip ? 0.5f : 1.0f);
                player->setLooping(flip);
                player->setCurrentPositionPercent(player->getCurrentPositionPercent() / 2);
                player->play();
            }
            return soundingBlocks >= goal;
        }));
        // Rounds 4, 8 and 12 pause and resume at once; in the others resume() meets an engine that
        // already runs.
        if (round % 4 == 0) audio().pause();
        audio().resume();
    }
    recorder.stopCapturing();
    EXPECT_FALSE(Sound::read(dataPath("take.flac")).isSilent());
}

FOR_EACH_BACK_END(AudioEngineTest);

TEST_F(AudioTest, ABadConfigurationKeepsTheBackEndsName) {
    startAudio();
    // The texts come ever closer to a valid configuration: nothing, no JSON, the wrong top type,
    // no engine, and a number where the name belongs. Each must leave the name that startAudio()
    // chose.
    for (const char* text :
         {"", "not json", "[]", R"({"config": {}})", R"({"config": {"engine": {"android": 1}}})"}) {
        setAsset("config/other.json", text);
        audio().loadConfiguration("config/other.json");
        EXPECT_EQ(audio().getConfig().engineName, "juce") << text;
    }
}

TEST_F(AudioTest, OnlyTheExactNameChoosesJuceAndItemsMoveBetweenBackEnds) {
    // activeOutputChannels() tells the back ends apart: for two channels Juce gives a bit mask,
    // 0b11 or 3, and Dezedod a count, 2.
    constexpr int kJuceChannelMask = 0b11;
    constexpr int kDezedodChannelCount = 2;
    // The same steps as startAudio(), but without its call that writes a back end's name, because
    // the start without a name is what is tested first.
    setAsset("config/audio.json", "");
    startJava();
    BVCocosThread::initialize();
    audio().initialize();
    EXPECT_EQ(audio().activeOutputChannels(), kDezedodChannelCount) << "without a name";

    BVSynthItem item(save(Sound::tone(1000, 1)), 1, 1, BVSynthItem::kNoGroup, false);
    BVSynthesizer synth;
    ASSERT_TRUE(load(synth, item));
    // The engine starts on Dezedod, and "JUCE" in capitals selects Dezedod too, so the list
    // changes the back end three times. The item is loaded once, before the loop, and must sound
    // after each change.
    for (const std::string name : {"juce", "JUCE", "juce"}) {
        useAudioBackEnd(name);
        audio().initialize();
        EXPECT_EQ(audio().activeOutputChannels(), name == "juce" ? kJuceChannelMask : kDezedodChannelCount);
        ASSERT_TRUE(waitUntil([] { return audio().isImplementationReady(); }));
        synth.play(&item);
        EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f) << name;
    }
}

TEST_F(AudioTest, DezedodTapsALongBlockInChunksOfACopy) {
    // Chosen before the engine starts, since the device is opened with these options. 1200 frames
    // are more than Dezedod hands to a tap at once.
    audio_output::select(audio_output::Kind::OnDemand, {.blockFrames = 1200});
    startAudio("dezedod");
    // The size is not known until a block has been asked for; after the pull below it is 1200.
    EXPECT_EQ(audio().getAudioBufferSize(), 0);
    const auto player = BVStreamedPlayer::createUnique(save(Sound::tone(440, 1)));
    player->play();

    std::vector<std::size_t> chunks;
    std::vector<float> tapped;
    const Tap tap(audio(), 0, [&](std::span<float> chunk) {
        chunks.push_back(chunk.size());
        tapped.insert(tapped.end(), chunk.begin(), chunk.end());
        // Wiping the chunk would silence the mix if the tap were given the device's own buffer.
        // The mix must still equal what was collected before the wipe.
        std::ranges::fill(chunk, 0.0f);
    });
    const Sound mix = Sound::pull(1200);
    // 512 + 512 + 176 = 1200: full chunks first, then the rest.
    EXPECT_EQ(chunks, (std::vector<std::size_t>{512, 512, 176}));
    EXPECT_FALSE(mix.isSilent());
    EXPECT_EQ(tapped, mix.left());
    EXPECT_EQ(audio().getAudioBufferSize(), 1200);
}

TEST_F(AudioTest, TheJuceDeviceReportsItsFormatAndLevel) {
    startAudio();
    EXPECT_EQ(audio().activeOutputChannels(), 0b11);
    EXPECT_EQ(audio().activeInputChannels(), 0);
    audio().pause();
    EXPECT_EQ(audio().activeOutputChannels(), 0);
    EXPECT_EQ(audio().getAudioBufferSize(), 128);
    audio().resume();

    const auto player = BVStreamedPlayer::createUnique(save(Sound::tone(440, 1)));
    player->play();
    // Off, on and off again, so that the last round shows the level going back to zero and not
    // staying at the last value measured.
    for (const bool metered : {false, true, false}) {
        audio().setUseOutputLevelMeter(metered);
        Sound::pull(kSettle);
        EXPECT_NEAR(audio().getOutputLevel(), metered ? 0.5f : 0.0f, 0.02f);
    }
}

TEST_F(AudioTest, WithoutASoundCardTimeStillPassesAndOneLineSaysSo) {
    writeFile(dataPath("no-cards.conf"), "");
    // The ALSA library reads this variable in place of its usual configuration. An empty file
    // defines no output, so opening the default one fails even on a machine with a sound card.
    setenv("ALSA_CONFIG_PATH", dataPath("no-cards.conf").c_str(), 1);
    audio_output::select(audio_output::Kind::System);
    testing::internal::CaptureStderr();
    // Opened once more below: the message may appear once in all, not once for each device.
    audio_output::open();
    const std::unique_ptr<audio_output::Device> device = audio_output::open();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zembrak: no sound output found; going on without sound\n");

    std::atomic<int> frames = 0;
    const Clock::time_point begin = Clock::now();
    device->start([&](float* const*, int, int count) { frames += count; });
    ASSERT_TRUE(waitFor([&] { return frames > kRate / 5; }));
    device->stop();
    EXPECT_GE(Clock::now() - begin, 200ms);
}

TEST_F(AudioTest, TheDefaultAlsaOutputGetsTheClippedMix) {
    const std::string played = dataPath("played.raw");
    // ALSA's file plugin writes down what it is given and passes it on to the null output, so the
    // test can read the very samples that were played.
    writeFile(dataPath("file.conf"),
              "pcm.default { type file; slave.pcm { type null }; file \"" + played + "\" }");
    setenv("ALSA_CONFIG_PATH", dataPath("file.conf").c_str(), 1);
    audio_output::select(audio_output::Kind::System);

    std::atomic<int> blocks = 0;
    std::unique_ptr<audio_output::Device> device = audio_output::open();
    device->start([&](float* const* channels, int, int frames) {
        std::fill_n(channels[0], frames, 0.25f);
        // Far out of range, so that the file shows -1 only if the device clips.
        std::fill_n(channels[1], frames, -3.0f);
        // This output takes sound as fast as it comes.
        if (++blocks > 8) std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(waitFor([&] { return blocks > 8; }));
    // Destroyed before the file is read, so that the sound still held back is written and the file
    // is closed.
    device.reset();

    // One interleaved frame, left then right, as 32-bit floats. Eight blocks of 128 frames make
    // 1024 frames or 8192 bytes, and whatever was played after them is ignored.
    const float frame[] = {0.25f, -1.0f};
    std::string expected;
    for (int count = 0; count < 8 * 128; ++count)
        expected.append(reinterpret_cast<const char*>(frame), sizeof frame);
    EXPECT_TRUE(readFile(played).starts_with(expected));
}

TEST_F(AudioTest, TheTimerNeverTicksEarlyNorAfterItsEnd) {
    startAudio();
    std::atomic<int> ticks = 0;
    std::atomic<bool> early = false;
    auto timer = std::make_unique<BVJuceTimer>();
    // Later rounds start while JUCE's timer thread is in the middle of a wait.
    for (const auto interval : {20ms, 150ms, 1ms}) {
        ticks = 0;
        // The timer may drop the fraction but not a whole millisecond: at 20.9 ms the first tick
        // is early before 20 ms and the second before 40 ms. The time is taken before start(), so
        // a correct timer cannot look early.
        timer->setTimerCallback(interval.count() + 0.9f, [&, interval, begin = Clock::now()] {
            if (Clock::now() - begin < ++ticks * interval) early = true;
        });
        timer->start();
        ASSERT_TRUE(waitFor([&] { return ticks >= 2; }));
        timer->stop();
        timer->setTimerCallback(1, nullptr);
        std::this_thread::sleep_for(30ms);
    }
    EXPECT_FALSE(early);

    timer->setTimerCallback(1, [&] { ++ticks; });
    timer->start();
    timer.reset();
    // Read after the destructor has returned: from here on the count must stand still.
    const int ticksAtEnd = ticks;
    std::atomic<int> laterTicks = 0;
    // JUCE runs its timers on one shared thread. Three ticks of another timer prove that the
    // thread went on long enough to have called the destroyed one.
    BVJuceTimer later;
    later.setTimerCallback(5, [&] { ++laterTicks; });
    later.start();
    ASSERT_TRUE(waitFor([&] { return laterTicks >= 3; }));
    EXPECT_EQ(ticks, ticksAtEnd);
}

class SoundEffectsTest : public BackEndTest {
protected:
    BVSoundController& effects = *BVSoundController::shared();
};

TEST_P(SoundEffectsTest, EveryShippedEffectSoundsAtOnceFromAnyThread) {
    effects.initialize();
    for (const char* name : {"metronome_tick", "metronome_one_tick", "lessons_passed", "percent_count",
                             "score_good", "score_bad"}) {
        ASSERT_TRUE(waitUntil([&] { return effects.isLoaded(name); })) << name;
        // Joined at once, so play() comes from another thread but has surely returned before the
        // mix is pulled.
        std::jthread([&] { effects.play(name); }).join();
        const Sound mix = Sound::pullSeconds(0.05);
        EXPECT_GT(mix.peak(), 0.1f) << name;
        // Sound has to begin within 256 frames, so neither a slow start nor silence at the head of
        // the file passes.
        EXPECT_LT(mix.firstSound(), kRamp) << name;
        std::jthread([&] { effects.stop(name); }).join();
        EXPECT_TRUE(settled().isSilent()) << name;
    }
}

TEST_P(SoundEffectsTest, TheConfigurationGivesFilesThenAliases) {
    setAsset("sfx/click.wav", Sound::tone(1000, 0.01).toWav());
    setAsset("config/sfx.json", R"({"files": ["click.wav"], "aliases": {
        "click": {"file": "other.wav"}, "hum": {"file": "click.wav", "loop": true}, "broken": 3}})");
    const BVSoundController::Sounds sounds = BVSoundController::load_json("config/sfx.json");
    // The alias "click" names other.wav, but the file listed under that name wins. The alias
    // "broken" is a number and must not spoil the others.
    EXPECT_EQ(sounds.at("click")->getFilePath(), "assets/sfx/click.wav");
    EXPECT_EQ(sounds.at("hum")->getNote(), 2);

    effects.initialize();
    ASSERT_TRUE(waitUntil([&] { return effects.isLoaded("hum"); }));
    // The file lasts 10 ms, so "hum" is still heard after settling only because it loops; 1000 Hz
    // fits ten whole periods into it, which hides the seam. The other two names must do nothing.
    for (const char* name : {"hum", "broken", "unknown"}) effects.play(name);
    EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f);
    effects.stopAll();
    EXPECT_TRUE(settled().isSilent());

    for (const char* text : {"not json", "[]", R"({"files": null, "aliases": []})"}) {
        setAsset("config/sfx.json", text);
        EXPECT_TRUE(BVSoundController::load_json("config/sfx.json").empty()) << text;
    }
}

TEST_P(SoundEffectsTest, AFailedAdditionFreesItsNameAndSharesNoNote) {
    effects.initialize();
    std::optional<bool> added;
    effects.addSound("late", dataPath("missing.wav"), [&](bool ok) { added = ok; });
    effects.addSound("early", save(Sound::tone(1000, 1)), nullptr);
    ASSERT_TRUE(waitUntil([&] { return added && effects.isLoaded("early"); }));
    EXPECT_FALSE(*added);

    // Takes the name of the addition that failed, which works only if the failure gave it back. No
    // second call to play is needed once it has loaded.
    effects.playByPath("late", save(Sound::tone(2000, 1)));
    ASSERT_TRUE(waitUntil([&] { return effects.isLoaded("late"); }));
    const Sound mix = settled();
    EXPECT_NEAR(mix.levelAt(2000), 0.5f, 0.005f);
    // "early" was added next to the failed sound and was never played; hearing its 1000 Hz would
    // mean that both answer to one note.
    EXPECT_LT(mix.levelAt(1000), 0.001f);
}

FOR_EACH_BACK_END(SoundEffectsTest);

class LaunchedAudioTest : public AudioTest, public testing::WithParamInterface<std::string> {};

TEST_P(LaunchedAudioTest, TheAppSoundsAfterLaunchAndIsSilentInTheBackground) {
    useAudioBackEnd(GetParam());
    launch();
    ASSERT_TRUE(waitUntil([] { return BVSoundController::shared()->isLoaded("lessons_passed"); }, 0));
    BVSoundController::shared()->play("lessons_passed");
    EXPECT_FALSE(advanceWithAudio(0.1f).isSilent());
    enterBackground();
    EXPECT_TRUE(Sound::pull(kSettle).isSilent());
    enterForeground();
    // Nothing is played again after the return, so the sound must come back by itself.
    EXPECT_FALSE(Sound::pull(kSettle).isSilent());
}

FOR_EACH_BACK_END(LaunchedAudioTest);

}  // namespace
