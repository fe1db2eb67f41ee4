/*
 * Checks the players by pulling rendered sound and measuring it, so position, pitch and fades are
 * judged by what is heard as well as by what the getters report. The parameterized fixture runs
 * the same tests on a streamed and an in-memory player for each back end. Seek and restart tests
 * play a ramp whose sample values encode their own frame, which turns a single heard sample back
 * into a position. Pulling sound is what moves playback on, so the order of pulls and player calls
 * matters. The later tests cover the end of a track, ranges and tempo changes.
 */
#include <cmath>

#include "audio/AudioTest.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "juce/OutputDevice.h"

namespace {

enum class Source { Streamed, Memory };

/// What both kinds of player do alike, on every back end.
class PlayerTest : public AudioTest, public testing::WithParamInterface<std::tuple<std::string, Source>> {
protected:
    /// How far the reported position may run ahead of what is heard.
    static constexpr int kLookAhead = 16;
    static constexpr int kLength = 2 * kRate;

    void SetUp() override { startAudio(std::get<std::string>(GetParam())); }

    void open(const std::string& path) {
        if (std::get<Source>(GetParam()) == Source::Memory) {
            player = loadPlayer(path);
        } else {
            player = BVStreamedPlayer::createUnique(path);
        }
    }

    /// A file whose every sample tells its own position.
    void openRuler() {
        // The factor 1.0f forces float division; with integers each sample would come out as 0.
        // The ramp climbs from 0 to just under 1, so neighbouring frames differ by 1 / kLength.
        open(save(Sound::generate(kLength, [](int frame) { return 1.0f * frame / kLength; })));
    }
    // Multiplying by kLength turns the sample back into its frame, and taking off kSettle gives
    // the frame at which the call began. The call itself plays sound, so the player is further on
    // afterwards.
    static double positionHeard() { return settled(1).right()[0] * kLength - kSettle; }

    // Calling open() again replaces the player: the new one is created before the old one is
    // destroyed.
    std::unique_ptr<BVPlayer> player;
};

TEST_P(PlayerTest, PlaysAtTheFilesPitchTimesTheSpeed) {
    for (const auto& [rate, speed] : {std::pair{48000, 1.0}, {22050, 1.0}, {96000, 1.0}, {44100, 2.0}}) {
        SCOPED_TRACE(rate);
        // The tones differ per channel, so swapped or merged channels would show: 440 Hz at 0.5 on
        // the first, 700 Hz at 0.2 on the second.
        open(save(Sound::combine({Sound::tone(440, 1, 0.5f, rate), Sound::tone(700, 1, 0.2f, rate)})));
        player->setSpeed(speed);
        EXPECT_TRUE(Sound::pull(128).isSilent());
        EXPECT_EQ(player->getSourceSampleRate(), rate);
        EXPECT_NEAR(player->getLengthInSeconds(), 1, 1e-3);

        player->play();
        const Sound mix = Sound::pullSeconds(1.2);
        // One second of file at speed 2 lasts kRate / 2 output frames, and its 440 Hz are heard as
        // 880.
        EXPECT_NEAR(mix.lastSound(), kRate / speed, 2 * kLookAhead);
        EXPECT_NEAR(mix.slice(kSettle, 20000).pitch(), 440 * speed, 0.1);
        EXPECT_NEAR(mix.slice(kSettle, 20000).channel(1).levelAt(700 * speed), 0.2f, 0.005f);
        EXPECT_GE(player->getCurrentPositionPercent(), 1);
    }
}

TEST_P(PlayerTest, SeeksByFramesSecondsAndFraction) {
    openRuler();
    player->setCurrentPositionInSamples(60000);
    player->play();
    EXPECT_NEAR(positionHeard(), 60000, kLookAhead);
    player->setCurrentPositionInSeconds(0.25f);
    EXPECT_NEAR(positionHeard(), kRate / 4, kLookAhead);
    player->setCurrentPositionPercent(0.5f);
    EXPECT_NEAR(positionHeard(), kLength / 2, kLookAhead);
    // A negative or NaN fraction goes to the start instead of being refused, which would leave the
    // position near the middle.
    for (const float nonsense : {-1.0f, NAN}) {
        player->setCurrentPositionPercent(nonsense);
        EXPECT_NEAR(positionHeard(), 0, kLookAhead);
    }
    // 1e30 seconds is far more frames than an int can hold, so this must end up past the end of
    // the file and not wrap to some audible place.
    player->setCurrentPositionInSeconds(1e30f);
    EXPECT_TRUE(settled().isSilent());
}

TEST_P(PlayerTest, PauseKeepsThePositionAndStopRewinds) {
    openRuler();
    std::vector<bool> playingAtStop;
    // Records the state seen inside the callback. The expected single true means that it runs
    // while the player still counts as playing, that pausing does not call it, and that a second
    // stop() does not either.
    player->setStopTrackCallback([&](bool) { playingAtStop.push_back(player->isPlaying()); });
    player->play();
    Sound::pull(kRate);
    // Playing while already playing must not rewind: the position checked below is still kRate.
    player->play();
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(settled().isSilent());
    EXPECT_NEAR(player->getCurrentPositionInSamples(), kRate, kLookAhead);
    player->resume();
    EXPECT_NEAR(positionHeard(), kRate, kLookAhead);

    player->stop();
    player->stop();
    EXPECT_EQ(playingAtStop, std::vector{true});
    // The callback refers to a local vector, while the player belongs to the fixture and outlives
    // this function.
    player->setStopTrackCallback(nullptr);
    EXPECT_TRUE(settled().isSilent());
    EXPECT_EQ(player->getCurrentPositionInSamples(), 0);
    player->play();
    EXPECT_NEAR(positionHeard(), 0, kLookAhead);
}

TEST_P(PlayerTest, StartsOverWithoutWaitingForItsFadeOut) {
    openRuler();
    player->play();
    Sound::pull(kRate);
    // No sound is pulled between stop() and play(), so the fade-out has had no time to run.
    player->stop();
    player->play();
    EXPECT_NEAR(positionHeard(), 0, kLookAhead);

    // And once more from the very end.
    Sound::pull(kLength);
    player->stop();
    player->play();
    EXPECT_NEAR(positionHeard(), 0, kLookAhead);
}

TEST_P(PlayerTest, HoldsTheSoundCardsQueueWhilePlaying) {
    openRuler();
    EXPECT_FALSE(audio_output::streamsPlaying());
    player->play();
    EXPECT_TRUE(audio_output::streamsPlaying());
    player->pause();
    EXPECT_FALSE(audio_output::streamsPlaying());
    player->resume();
    EXPECT_TRUE(audio_output::streamsPlaying());
    player->stop();
    EXPECT_FALSE(audio_output::streamsPlaying());
    player->play();
    // Destroying a player that is still playing has to give up its hold as well.
    player.reset();
    EXPECT_FALSE(audio_output::streamsPlaying());
}

TEST_P(PlayerTest, PausingDoesNotClick) {
    open(save(Sound::constant(0.5f, kRate)));
    player->play();
    Sound mix = settled(128);
    player->pause();
    mix.append(Sound::pull(kSettle));
    // An abrupt cut from 0.5 to silence would be a jump of 0.5; staying below 0.01 takes a ramp of
    // more than 50 frames.
    EXPECT_LT(mix.largestJump(), 0.01f);
}

TEST_P(PlayerTest, LoopsWithoutASeamUntilToldOtherwise) {
    // Shorter and longer than anything that is read ahead.
    for (const int frames : {960, 48000}) {
        // The cosine repeats after 480 frames and both lengths are multiples of that, so the last
        // sample leads smoothly into the first.
        open(
            save(Sound::generate(frames, [](int frame) { return 0.5f * std::cos(frame * 2 * M_PI / 480); })));
        player->setLooping(true);
        EXPECT_TRUE(player->isLooping());
        player->play();
        const Sound mix = settled(3 * kRate);
        // The cosine's own steepest step is 0.5 * 2 * pi / 480, about 0.0065, so the limit leaves
        // hardly any room for a seam.
        EXPECT_LT(mix.largestJump(), 0.007f);
        EXPECT_NEAR(mix.pitch(), 100, 0.01);
        EXPECT_TRUE(player->isPlaying());
        const int position = player->getCurrentPositionInSamples();
        // The three seconds pulled are whole rounds of either length, which leaves just the
        // settling frames to count.
        EXPECT_NEAR(position, kSettle % frames, kLookAhead);

        player->setLooping(false);
        // Turning looping off lets the current round finish: what is left to hear is frames -
        // position.
        EXPECT_NEAR(Sound::pull(2 * kRate).lastSound(), frames - position, kLookAhead);
    }
}

TEST_P(PlayerTest, VolumeIsClampedAndAppliesFromTheFirstSample) {
    open(save(Sound::constant(0.5f, kRate)));
    for (const auto& [asked, given] : {std::pair{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 1.0f}}) {
        player->setVolume(asked);
        EXPECT_EQ(player->getVolume(), given);
        player->play();
        // The peak includes the very first frames, so sliding down from an earlier volume would
        // show: the case of 0 comes right after one at 1.
        EXPECT_NEAR(Sound::pull(kSettle).peak(), 0.5f * given, 1e-3f);
        player->stop();
        // Lets the fade-out finish, or it would count towards the next peak.
        Sound::pull(kSettle);
    }
}

TEST_P(PlayerTest, GoesOnFromTheSamePlaceAfterTheEngineWasPaused) {
    openRuler();
    player->play();
    Sound::pull(kRate / 2);
    audio().pause();
    EXPECT_TRUE(Sound::pull(kRate).isSilent());
    audio().resume();
    EXPECT_NEAR(positionHeard(), kRate / 2, kLookAhead);

    audio().pause();
    player->stop();
    audio().resume();
    EXPECT_EQ(player->getCurrentPositionInSamples(), 0) << "a rewind in the background holds";
}

TEST_P(PlayerTest, ReportsItsPositionOnceAFrameAndMayBeDestroyedThere) {
    openRuler();
    std::vector<float> reports;
    player->setTimeTrackCallback([&](float seconds) { reports.push_back(seconds); });
    player->setTimeTrackPercentCallback([&](float fraction) { reports.push_back(fraction); });
    player->setCurrentPositionInSeconds(0.5f);
    step();
    // Half a second into a two-second file is the fraction 0.25. Seconds are reported before the
    // fraction, and without the player having been started.
    EXPECT_EQ(reports, (std::vector{0.5f, 0.25f}));

    // The player is destroyed inside its own first callback. The fraction must then not be
    // reported, in this step or the next, so the count stays at 2.
    player->setTimeTrackCallback([&](float) { player.reset(); });
    step();
    step();
    EXPECT_EQ(reports.size(), 2u);
}

TEST_P(PlayerTest, AMissingFileIsSilenceOfLengthZero) {
    open(dataPath("missing.ogg"));
    player->setLooping(true);
    player->setCurrentPositionPercent(0.5f);
    player->play();
    EXPECT_TRUE(settled().isSilent());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getLengthInSeconds(), 0);
    // With a length of zero, a plain division would give NaN, which does not equal 0.
    EXPECT_EQ(player->getCurrentPositionPercent(), 0);
    EXPECT_EQ(player->getCurrentPositionInSeconds(), 0);
}

TEST_P(PlayerTest, StartsAfreshOnANewBackEnd) {
    openRuler();
    player->setVolume(0.5f);
    player->play();
    Sound::pull(kRate / 2);
    audio().shutDown();
    EXPECT_FALSE(player->isReady());
    // The player outlives the back end, so calls on it have to be harmless in between.
    player->stop();

    audio().initialize();
    ASSERT_TRUE(waitUntil([&] { return audio().isImplementationReady() && player->isReady(); }));
    EXPECT_FALSE(player->isPlaying());
    // The volume of 0.5 is not carried over to the new back end.
    EXPECT_EQ(player->getVolume(), 1);
    player->play();
    EXPECT_NEAR(positionHeard(), 0, kLookAhead);
}

INSTANTIATE_TEST_SUITE_P(, PlayerTest,
                         testing::Combine(testing::ValuesIn(kBackEnds),
                                          testing::Values(Source::Streamed, Source::Memory)),
                         [](const auto& info) {
                             const bool streamed = std::get<Source>(info.param) == Source::Streamed;
                             return std::get<std::string>(info.param) + (streamed ? "_streamed" : "_memory");
                         });

TEST_F(AudioTest, AJuceTrackEndsJustPastItsLength) {
    startAudio();
    const auto player = BVStreamedPlayer::createUnique(save(Sound::tone(440, 1)));
    // Stays set for the whole test, so neither stop() after the end of the file nor destroying the
    // player while it plays may call it.
    player->setStopTrackCallback([](bool) { ADD_FAILURE() << "the end of the file is no stop"; });
    player->play();
    Sound::pullSeconds(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_GT(player->getCurrentPositionPercent(), 1);
    EXPECT_LT(player->getCurrentPositionPercent(), 1.01f);

    player->stop();
    player->play();
    EXPECT_NEAR(settled().pitch(), 440, 0.1);
}

using MemoryPlayerTest = BackEndTest;

TEST_P(MemoryPlayerTest, ARangeStopsOrLoopsAtItsEnd) {
    Sound file = Sound::tone(1000, 0.5);
    file.append(Sound::tone(2000, 0.5));
    const auto player = loadPlayer(save(file));
    const engine::RefPtr<BVWaveformRange> range = engine::create<BVWaveformRange>();

    range->setup(kRate / 10, 3 * kRate / 10);
    EXPECT_DOUBLE_EQ(player->getRangeDuration(range.get()), 0.2);
    player->playRange(range.get());
    EXPECT_NEAR(advanceWithAudio(0.5).lastSound(), kRate / 5, kSettle);
    // A range that ends goes back to its own start, not to the start of the file.
    EXPECT_EQ(player->getCurrentPositionInSamples(), kRate / 10);

    // The end lies beyond the one-second file, so half a second of 2000 Hz is left to loop. Any
    // 1000 Hz would mean a jump to the start of the file.
    range->setup(kRate / 2, 5 * kRate);
    player->setLooping(true);
    player->playRange(range.get());
    const Sound looped = advanceWithAudio(2);
    EXPECT_GT(looped.slice(kRate).rms(), 0.3f);
    EXPECT_LT(looped.levelAt(1000), 0.03f) << "the range ends with the file, and goes back to its own start";
}

TEST_P(MemoryPlayerTest, ATempoChangeKeepsThePitchAndTheEndWhilePlaying) {
    Sound file = Sound::tone(440, 1.9);
    file.append(Sound::tone(1000, 0.10007));
    const auto player = loadPlayer(save(Sound::combine({file, file})));

    for (const float tempo : {0.5f, 1.25f, 1.0f}) {
        SCOPED_TRACE(tempo);
        std::vector<int> parts;
        player->play();
        player->changeTempoAsync(tempo, 7, [&](int part) { parts.push_back(part); });
        // Sound above 0.6 ends the wait early, normally with parts missing, so that the next check
        // fails.
        ASSERT_TRUE(waitUntil([&] { return Sound::pull(128).peak() > 0.6f || parts.size() == 7; }));
        EXPECT_EQ(parts, (std::vector{0, 1, 2, 3, 4, 5, 6}));
        // Tempo is relative to the original file: 1.25 after 0.5 gives 1.6 seconds, where
        // compounding would give 3.2.
        EXPECT_NEAR(player->getLengthInSeconds(), 2 / tempo, 0.002);

        player->stop();
        Sound::pull(kSettle);
        player->play();
        const Sound mix = Sound::pullSeconds(2 / tempo);
        EXPECT_NEAR(mix.slice(kSettle, kRate).pitch(), 440, 1);
        // The file closes with a 1000 Hz tone, so finding it here, and hardly any 440 Hz, shows
        // that the end was not cut off.
        const Sound ending = mix.slice(mix.frames() - kRate / 12);
        EXPECT_GT(ending.rms(), 0.2f);
        EXPECT_LT(ending.levelAt(440), 0.02f);
        player->stop();
    }
}

TEST_P(MemoryPlayerTest, RefusesImpossibleTempoChangesAndSurvivesAnUnfinishedOne) {
    const auto unexpected = [](int) { ADD_FAILURE() << "a part was reported"; };
    auto player = BVMemoryPlayer::createUnique(save(Sound::tone(440, 1)), nullptr);
    // Asked for before the player is known to be ready, the change is dropped, not kept for later.
    player->changeTempoAsync(2, 1, unexpected);
    ASSERT_TRUE(waitUntil([&] { return player->isReady(); }));
    player->changeTempoAsync(2, 0, unexpected);
    for (const float tempo : {0.0f, -1.0f, 1e-9f, NAN, INFINITY})
        player->changeTempoAsync(tempo, 1, unexpected);
    step();
    EXPECT_EQ(player->getAudioBuffer()->getSampleCount(), kRate);

    // This request is valid, but destroying the player right away must keep its parts from being
    // reported.
    player->changeTempoAsync(0.5f, 4, unexpected);
    player.reset();
    step();
}

FOR_EACH_BACK_END(MemoryPlayerTest);

TEST(WaveformRangeTest, ContainsBothEndsAndWraps) {
    const engine::RefPtr<BVWaveformRange> range = engine::create<BVWaveformRange>();
    range->setup(100, 200);
    EXPECT_TRUE(range->containsIndex(100) && range->containsIndex(200));
    EXPECT_FALSE(range->containsIndex(99) || range->containsIndex(201));
    // A start greater than the end wraps around: 900 to 100 holds 950 and 50 but not 500.
    range->setup(900, 100);
    EXPECT_TRUE(range->containsIndex(950) && range->containsIndex(50));
    EXPECT_FALSE(range->containsIndex(500));
}

}  // namespace
