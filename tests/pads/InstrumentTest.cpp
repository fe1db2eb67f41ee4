/*
 * Plays kits and a metronome in the running app and checks what is heard, reported or counted. The
 * instrument tests load kits into an opened stage and wait for the load callbacks, since loading
 * goes on after `init` has returned; then they hit drums and ask which ones sounded. The metronome
 * tests count beats through a callback, either against a JUCE timer that also ticks while the app
 * is in the background, or by advancing the app's time past an interrupted beat.
 */
#include <juce_events/juce_events.h>

#include <atomic>

#include "Audio/TBXMetronome.h"
#include "pads/DrumStage.h"

using namespace tbx;

namespace {

using InstrumentTest = DrumStage;

TEST_F(InstrumentTest, StoredVolumesFollowTheCurve) {
    open();
    const float normal = loudnessOf(DrumId::Splash);
    ASSERT_GT(normal, 0);
    // Gains are relative to the loudness before any volume was set. Volumes beyond the curve stop
    // at its ends: -1 is silent, and 7 gives 5.
    const std::pair<float, float> gains[] = {{-1, 0},         {0.5f, 0.37f}, {0.75f, 0.5f},
                                             {1.25f, 1.625f}, {1.5f, 3},     {7, 5}};
    for (const auto& [volume, gain] : gains) {
        _instrument->setInstrumentVolume("pad2", volume);
        EXPECT_NEAR(loudnessOf(DrumId::Splash) / normal, gain, 0.01) << volume;
    }
}

TEST_F(InstrumentTest, AKitWithABrokenSampleAnswersButIsNeverLoaded) {
    open();
    int loaded = 0, answered = 0;
    _instrument->onLoaded = [&] { ++loaded; };
    writeFile(_pads[DrumId::Snare - 1]->getFilePath(), "no sound");
    ASSERT_TRUE(_instrument->init(_pads, [&] { ++answered; }));
    ASSERT_TRUE(waitUntil([&] { return answered > 0; }));
    EXPECT_EQ(loaded, 0);

    // An empty kit is refused and leaves the loaded one in place, so the kick still sounds and
    // only the broken snare is silent.
    EXPECT_FALSE(_instrument->init({}, nullptr));
    hit(DrumId::Snare);
    hit(DrumId::Kick1);
    EXPECT_EQ(heard(), Ids{DrumId::Kick1});
}

TEST_F(InstrumentTest, AKitReplacedWhileItLoadsNeitherReportsNorSounds) {
    open();
    int loaded = 0, answered = 0;
    _instrument->onLoaded = [&] { ++loaded; };
    // This answer must not come: the second `init` follows before the first kit has loaded, so
    // `onLoaded` counts one load, not two.
    _instrument->init(_pads, [] { ADD_FAILURE(); });
    _instrument->init({_pads[0], _pads[1]}, [&] { ++answered; });
    ASSERT_TRUE(waitUntil([&] { return answered > 0; }));
    EXPECT_EQ(loaded, 1);
    hit(DrumId::Splash);
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), Ids{DrumId::Splash});

    ASSERT_TRUE(_instrument->init(std::vector<ItemComponent*>{drum(DrumId::Snare)}));
    ASSERT_TRUE(waitUntil([&] { return loaded == 2; }));
    hit(DrumId::Splash);
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), Ids{DrumId::Snare});
    EXPECT_EQ(answered, 1);
}

class MetronomeTest : public support::AppDriver {
protected:
    static constexpr int kFast = 12000;
    // 60,000 ms / 12,000 beats = 5 ms for each beat.
    static constexpr int kFastMilliseconds = 60'000 / kFast;

    void SetUp() override {
        launch();
        _metronome->setOnBeat([this] { ++_beats; });
    }

    /// JUCE's own, which goes on in the background.
    class Clock final : public juce::Timer {
    public:
        Clock() { startTimer(kFastMilliseconds); }
        ~Clock() override { stopTimer(); }
        void timerCallback() override { ++ticks; }
        std::atomic<int> ticks = 0;
    };

    /// The beats that come while a clock at `kFast` ticks ten times.
    int beatsInAWhile() {
        // Counts from the second tick to the twelfth, ten ticks of 5 ms, so beats that came
        // earlier are left out.
        Clock clock;
        EXPECT_TRUE(waitFor([&] { return clock.ticks > 1; }));
        const int before = _beats;
        EXPECT_TRUE(waitFor([&] { return clock.ticks > 11; }));
        return _beats - before;
    }

    // Declared before the metronome and so destroyed after it, because the metronome's callback
    // writes here through `this`.
    std::atomic<int> _beats = 0;
    std::unique_ptr<Metronome> _metronome = std::make_unique<Metronome>();
};

TEST_F(MetronomeTest, BeatsOnlyWhileStartedAndNotPaused) {
    _metronome->setBpm(kFast)->stop();
    EXPECT_EQ(beatsInAWhile(), 0);
    _metronome->start();
    EXPECT_GT(beatsInAWhile(), 0);
    _metronome->pause();
    EXPECT_EQ(beatsInAWhile(), 0);
    _metronome->resume();
    EXPECT_GT(beatsInAWhile(), 0);
}

TEST_F(MetronomeTest, ATempoBelowOneBeatsOnceAMinute) {
    for (const int bpm : {0, -60}) {
        SCOPED_TRACE(bpm);
        _beats = 0;
        _metronome->setBpm(bpm)->start();
        EXPECT_EQ(beatsInAWhile(), 0);
        // The rest of an interrupted beat shows its length: a minute less the time it has run.
        _metronome->pauseBeat(59.5f, bpm);
        // A beat at tempo 1 lasts 60 s and 59.5 s have run, so 0.5 s remain: nothing after 0.45 s,
        // one beat by 0.55 s.
        _metronome->resumeBeat(1);
        advance(0.45f);
        EXPECT_EQ(_beats, 0);
        advance(0.1f);
        EXPECT_EQ(_beats, 1);
    }
}

TEST_F(MetronomeTest, RestsInTheBackgroundAndGoesOnInTheForeground) {
    _metronome->setBpm(kFast)->start();
    enterBackground();
    EXPECT_EQ(beatsInAWhile(), 0);
    enterForeground();
    EXPECT_GT(beatsInAWhile(), 0);

    _metronome->stop();
    enterBackground();
    _metronome->start();
    EXPECT_EQ(beatsInAWhile(), 0) << "started in the background";
    enterForeground();
    EXPECT_GT(beatsInAWhile(), 0);
}

TEST_F(MetronomeTest, AnInterruptedBeatComesOnceWhenDueAndNeverAfterTheEnd) {
    _metronome->setBpm(60)->stop();
    // At 60 a beat lasts 1 s, so 0.7 s remain: nothing after 0.65 s and one beat by 0.75 s,
    // although it is resumed twice.
    _metronome->pauseBeat(0.3f, 60);
    _metronome->resumeBeat(60);
    _metronome->resumeBeat(60);
    advance(0.65f);
    EXPECT_EQ(_beats, 0);
    advance(0.1f);
    EXPECT_EQ(_beats, 1);

    _metronome->resumeBeat(60);
    _metronome->resumeBeat(60);
    // Destroying the metronome must drop the pending beat. The second that follows is a whole beat
    // at 60, long enough for it to have come.
    _metronome.reset();
    advance(1);
    EXPECT_EQ(_beats, 1);
}

}  // namespace
