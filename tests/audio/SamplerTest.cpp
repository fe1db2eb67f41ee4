/*
 * Sounds are generated, saved as files, loaded into a synthesizer as items and played, and the
 * frames then pulled from the output are measured by pitch, level and length. The pulls drive the
 * timeline, so a test decides which frames fall before and after a call such as a stop. Loading
 * runs in the background instead, so a test waits for an answer or for an idle task pool before it
 * judges the result. The fixture owns the items and the synthesizer, which works on pointers to
 * them. The later tests take the back end away and bring it back, or give the kit less memory than
 * its pads need.
 */
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "audio/AudioTest.h"
#include "brenlib/Audio/BVSoundBudget.h"
#include "engine/AsyncTaskPool.h"
#include "juce/OutputDevice.h"

namespace {

/// A pad of a kit over its budget: a tone, mono or stereo, at the rate of its file.
struct KitPad {
    double seconds;
    double hertz;
    int channels = 1;
    int rate = Sound::kRate;
    /// Kept at its file's rate, and played once here.
    bool loop = false;

    // Counts samples as floats at the file's own rate. At 48000 Hz a stereo pad takes 48000 * 2 *
    // 4 = 384000 bytes a second, and a mono pad at half that rate takes 96000.
    std::size_t bytesPerSecond() const { return static_cast<std::size_t>(rate * channels) * sizeof(float); }
};

class SamplerTest : public BackEndTest {
protected:
    void SetUp() override {
        BackEndTest::SetUp();
        synth = std::make_unique<BVSynthesizer>();
    }

    // The note is the item's place in the deque counted from 1, worked out before the item is
    // appended, and the page is always 1, so items added here differ by note. A failed load is
    // recorded, but the pointer is returned all the same.
    BVSynthItem* add(const Sound& sound, int group = BVSynthItem::kNoGroup, bool loop = false) {
        BVSynthItem& item = items.emplace_back(save(sound), items.size() + 1, 1, group, loop);
        EXPECT_TRUE(load(*synth, item));
        return &item;
    }

    /// A new synthesizer, whose kits may hold `bytes` of samples.
    void useKitBudget(std::size_t bytes) {
        // The size is in force just while the new synthesizer is constructed, and 0 is put back
        // before anything is loaded into it. The old synthesizer is destroyed after the new one
        // exists, so the two overlap for a moment.
        BVSoundBudget::setKitBytesForTests(bytes);
        synth = std::make_unique<BVSynthesizer>();
        BVSoundBudget::setKitBytesForTests(0);
    }

    /// Loads `kit` in one turn into a synthesizer whose kit holds `budgetBytes`, and expects every pad to
    /// load.
    void loadKit(std::size_t budgetBytes, std::span<const KitPad> kit) {
        useKitBudget(budgetBytes);
        std::size_t answers = 0, loaded = 0;
        // All pads are requested before any answer is awaited, so the budget has to be shared out
        // over the whole kit and not pad by pad as they finish.
        for (const KitPad& pad : kit) {
            const Sound tone = Sound::tone(pad.hertz, pad.seconds, 0.5f, pad.rate);
            const Sound sound = pad.channels == 2 ? Sound::combine({tone, tone}) : tone;
            BVSynthItem& item = items.emplace_back(save(sound), items.size() + 1, 1, -1, pad.loop);
            synth->loadItem(&item, [&](bool ok) {
                // Answers and successes are counted apart: a pad that fails still ends the wait
                // below, and then shows as a difference between the two counts.
                ++answers;
                loaded += ok;
            });
        }
        ASSERT_TRUE(waitUntil([&] { return answers == kit.size(); }));
        EXPECT_EQ(loaded, kit.size());
        // Pad `i` of the kit is taken to be `items[i]`, which holds only if the test added no item
        // before the kit.
        for (std::size_t pad = 0; pad < kit.size(); ++pad) {
            // Loading it as a loop settled the rate it is kept at. Turned off now, it ends by
            // itself and its length can be heard.
            if (kit[pad].loop) synth->setIsLooping(&items[pad], false);
        }
    }

    /// What a hit on `item` sounds, from its first frame to its last, with `seconds` to sound in.
    Sound hitOf(BVSynthItem* item, double seconds) {
        // `seconds` must be longer than the sample, or the length measured would be that of the
        // pull. A silent result has no first or last sound to cut at, so it becomes an empty
        // sound.
        synth->play(item);
        const Sound heard = Sound::pullSeconds(seconds);
        return heard.isSilent() ? Sound() : heard.slice(heard.firstSound(), heard.lastSound());
    }

    /// How long pad `index` of the kit sounds, once its start is heard to be its tone, whole.
    double heardSeconds(std::size_t index, const KitPad& pad) {
        // Longer than the two seconds of the longest pads, so that a pad wrongly kept whole is
        // heard to its end and not taken for a cut one.
        const Sound hit = hitOf(&items[index], 2.5);
        // Starts after the fade-in, where the tone has its full level, and stays well inside even
        // a pad of a quarter of a second.
        const Sound start = hit.slice(kRamp, kRate / 10);
        EXPECT_NEAR(start.pitch(), pad.hertz, 1) << index;
        EXPECT_NEAR(start.levelAt(pad.hertz), 0.5f, 0.005f) << index;
        return hit.seconds();
    }

    // A deque, because appending to it leaves the existing items where they are, and the
    // synthesizer and the tests hold pointers to them. It is declared before the synthesizer so
    // that it is destroyed after it.
    std::deque<BVSynthItem> items;
    std::unique_ptr<BVSynthesizer> synth;
};

TEST_P(SamplerTest, FadesInAndOutOver256Frames) {
    // At a constant level the output is the envelope itself, so it can be compared frame by frame.
    BVSynthItem* item = add(Sound::constant(0.5f, kRate));
    synth->play(item);
    const Sound attack = Sound::pull(1024);
    // With a ramp of 256 frames, frame 0 is at 1/256 of the level and frame 255 at all of it;
    // later frames are held there by the minimum.
    const auto rise = [](int frame) { return 0.5f * std::min(1.0f, (frame + 1.0f) / kRamp); };
    EXPECT_LT(attack.channel(0).differenceFrom(Sound::generate(1024, rise)), 1e-4f);
    EXPECT_EQ(attack.left(), attack.right()) << "a mono sample sounds on both sides";

    synth->stop(item);
    // The mirror image of the rise: frame 255 after the stop is the first at zero, and the rest of
    // the pull must stay there.
    const auto fall = [&](int frame) { return 0.5f - rise(frame); };
    EXPECT_LT(Sound::pull(1024).channel(0).differenceFrom(Sound::generate(1024, fall)), 1e-4f);
}

TEST_P(SamplerTest, PlaysAtTheFilesPitchTimesTheSpeed) {
    for (const auto& [rate, speed] : {std::pair{48000, 1.0f}, {44100, 1.0f}, {96000, 1.0f}, {22050, 2.0f}}) {
        SCOPED_TRACE(rate);
        // A different tone on each channel shows that left and right are neither swapped nor
        // mixed.
        BVSynthItem* item =
            add(Sound::combine({Sound::tone(440, 0.5, 0.5f, rate), Sound::tone(700, 0.5, 0.2f, rate)}));
        synth->setSpeed(speed);
        synth->play(item);
        const Sound mix = Sound::pull(kRate);
        // Half a second of file, shortened by the speed: at speed 2 it ends after a quarter of a
        // second. The pull of a whole second therefore also lets each round end before the next
        // one begins.
        EXPECT_NEAR(mix.lastSound(), kRate / 2 / speed, 4);
        EXPECT_NEAR(mix.slice(kRamp, 10000).pitch(), 440 * speed, 0.1);
        EXPECT_NEAR(mix.slice(kRamp, 10000).channel(1).levelAt(700 * speed), 0.2f, 0.005f);
    }
}

TEST_P(SamplerTest, VolumeAndSpeedBendOneSoundingItem) {
    BVSynthItem* bent = add(Sound::tone(1000, 1));
    BVSynthItem* other = add(Sound::tone(3000, 1));
    synth->play(bent);
    synth->play(other);
    Sound::pull(kSettle);
    // Both are changed while the item sounds. Its 1000 Hz at 0.5 must become 500 Hz at 0.5 * 0.25
    // = 0.125, while the other tone keeps its pitch and level.
    synth->setVolume(bent, 0.25f);
    synth->setSpeed(bent, 0.5f);

    const Sound mix = settled();
    EXPECT_NEAR(mix.levelAt(500), 0.125f, 0.005f);
    EXPECT_NEAR(mix.levelAt(3000), 0.5f, 0.005f);
    EXPECT_EQ(synth->getVolume(bent), 0.25f);
    EXPECT_EQ(synth->getSpeed(bent), 0.5f);
}

TEST_P(SamplerTest, AbsurdSpeedsStayInsideTheSample) {
    for (const bool loop : {false, true}) {
        // The sample is shorter than the pull of 2048 frames, so at ordinary speeds and above the
        // end is reached, with and without a loop.
        BVSynthItem* item = add(Sound::constant(0.5f, 1000), BVSynthItem::kNoGroup, loop);
        for (const float speed : {-1.0f, NAN, INFINITY, -INFINITY, 1e30f, 0.0f}) {
            synth->setSpeed(item, speed);
            synth->play(item);
            // Bounded from above alone: a level over that of the sample would have come from
            // elsewhere. What such a speed sounds like is left open, silence included.
            EXPECT_LE(Sound::pull(2048).peak(), 0.501f) << speed;
            synth->stop(item);
            EXPECT_TRUE(settled(128).isSilent()) << speed;
        }
    }
}

TEST_P(SamplerTest, AHitChokesOnlyItsOwnGroup) {
    // The hats share group 0, the crash has group 1, and the tom and the snare have none, which
    // must not count as a group in common. Each has its own pitch, so that one mix shows which of
    // them still sound.
    BVSynthItem* openHat = add(Sound::tone(1000, 2, 0.2f), 0);
    BVSynthItem* closedHat = add(Sound::tone(2000, 2, 0.2f), 0);
    BVSynthItem* crash = add(Sound::tone(3000, 2, 0.2f), 1);
    BVSynthItem* tom = add(Sound::tone(4000, 2, 0.2f));
    BVSynthItem* snare = add(Sound::tone(5000, 2, 0.2f));
    for (BVSynthItem* item : {openHat, crash, tom, snare}) synth->play(item);
    EXPECT_NEAR(settled().levelAt(1000), 0.2f, 0.005f);

    // The second hit must neither choke itself nor double the first.
    for (int hit = 0; hit < 2; ++hit) {
        synth->play(closedHat);
        const Sound mix = settled();
        EXPECT_LT(mix.levelAt(1000), 0.001f);
        for (const int hertz : {2000, 3000, 4000, 5000})
            EXPECT_NEAR(mix.levelAt(hertz), 0.2f, 0.005f) << hertz;
    }
}

TEST_P(SamplerTest, ALoopHasNoSeamAndEndsWhenStopped) {
    // A whole number of turns, from peak to peak: a lost or silent frame at the seam is a large jump.
    const auto turns = [](int frame) { return 0.5f * std::cos(frame * 2 * M_PI / 441); };
    // A turn is 441 frames, so the 882 frames hold two. The pitch is the file's rate over 441: 100
    // Hz for 44100, about 108.8 Hz for 48000.
    for (const int rate : {48000, 44100}) {
        BVSynthItem* item = add(Sound::generate(882, turns, rate), BVSynthItem::kNoGroup, true);
        synth->play(item);
        const Sound mix = settled(kRate);
        // Played frame for frame, the steepest step of the wave is 0.5 * 2 * pi / 441, about
        // 0.0071. The limit lies just above it, whereas a silent frame at a peak would jump by
        // 0.5.
        EXPECT_LT(mix.largestJump(), 0.008f);
        EXPECT_NEAR(mix.pitch(), rate / 441.0, 0.01);
        synth->stop(item);
        EXPECT_TRUE(settled().isSilent());

        synth->play(item);
        Sound::pull(kSettle);
        // Turned off while it sounds, the loop has less than one pass of 882 frames left to play,
        // so it must have ended by the time the output is measured.
        synth->setIsLooping(item, false);
        EXPECT_TRUE(settled().isSilent());
    }
}

TEST_P(SamplerTest, TheSameNoteOnAnotherPageIsAnotherItem) {
    BVSynthItem* first = add(Sound::tone(1000, 1));
    // Takes the note of the first item but page 2, so stopping the first must leave this one
    // sounding.
    BVSynthItem& second = items.emplace_back(save(Sound::tone(2000, 1)), first->getNote(), 2, -1, false);
    ASSERT_TRUE(load(*synth, second));
    synth->play(first);
    synth->play(&second);
    synth->stop(first);
    const Sound mix = settled();
    EXPECT_LT(mix.levelAt(1000), 0.001f);
    EXPECT_NEAR(mix.levelAt(2000), 0.5f, 0.005f);
}

TEST_P(SamplerTest, OnlyLoadedItemsSoundAndEachOnce) {
    BVSynthItem& missing = items.emplace_back(dataPath("missing.wav"), 1, 1, -1, false);
    EXPECT_FALSE(load(*synth, missing));
    // Settings and hits for an item that failed to load must be harmless and must not make it
    // count as loaded.
    synth->setVolume(&missing, 0.5f);
    synth->play(&missing);
    EXPECT_FALSE(synth->isLoaded(&missing));
    EXPECT_TRUE(settled().isSilent());

    BVSynthItem* item = add(Sound::tone(1000, 1));
    // Loading a loaded item again succeeds, but must not give it a second voice: two would sound
    // at about 1 instead of 0.5.
    EXPECT_TRUE(load(*synth, *item));
    synth->play(item);
    EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f);

    synth->unloadItem(item);
    synth->play(item);
    EXPECT_FALSE(synth->isLoaded(item));
    EXPECT_TRUE(settled().isSilent());
}

TEST_P(SamplerTest, LoadsOfADestroyedSynthesizerAreDropped) {
    auto item = std::make_unique<BVSynthItem>(save(Sound::tone(440, 1)), 1, 1, -1, false);
    // The load is still under way when its synthesizer is replaced and its item freed, so a decode
    // that finishes later must reach neither of them, nor the callback.
    synth->loadItem(item.get(), [](bool) { ADD_FAILURE() << "called back"; });
    synth = std::make_unique<BVSynthesizer>();
    item.reset();
    // Has the same note and page as the freed item, as the deque was still empty. Its load must
    // succeed on the new synthesizer regardless of the dropped one.
    add(Sound::tone(440, 5));
    // A late callback would come from work still in the pool, so the test lasts until the pool is
    // idle.
    EXPECT_TRUE(waitUntil([] { return engine::AsyncTaskPool::shared().isIdle(); }));
}

TEST_P(SamplerTest, ANewBackEndReloadsTheItemsAndThenReportsReady) {
    BVSynthItem* first = add(Sound::tone(1000, 1));
    BVSynthItem* second = add(Sound::tone(2000, 1));
    int loadedWhenReady = 0;
    // Adds up what is loaded at the moment of the call. Exactly 2 means that both items were there
    // and that the callback ran once: a second call would make it 4.
    audio().setImplementationReadyCallback(
        [&] { loadedWhenReady += synth->isLoaded(first) + synth->isLoaded(second); });

    audio().initialize();
    EXPECT_FALSE(audio().isImplementationReady());
    ASSERT_TRUE(waitUntil([] { return audio().isImplementationReady(); }));
    EXPECT_EQ(loadedWhenReady, 2);
    synth->play(second);
    EXPECT_NEAR(settled().levelAt(2000), 0.5f, 0.005f);
}

TEST_P(SamplerTest, WithoutABackEndEveryCallIsSafeAndTheNextBackEndLoadsTheItems) {
    BVSynthItem* kept = add(Sound::tone(1000, 1), 0);
    BVSynthItem* dropped = add(Sound::tone(2000, 1), 0);
    BVSynthItem& late = items.emplace_back(save(Sound::tone(3000, 1)), 3, 1, BVSynthItem::kNoGroup, false);
    audio().shutDown();

    synth->setSpeed(2);
    synth->setVolume(0.5f);
    synth->setSpeed(kept, 2);
    synth->setVolume(kept, 0.5f);
    synth->setIsLooping(kept, true);
    EXPECT_FALSE(synth->isLoaded(kept));
    // Settings made without a back end are not kept: the getters give the defaults, and further
    // down the item sounds at its own 1000 Hz and 0.5 under the next back end.
    EXPECT_EQ(synth->getSpeed(kept), 1);
    EXPECT_EQ(synth->getVolume(kept), 1);
    EXPECT_FALSE(synth->getIsLooping(kept));
    synth->play(kept);
    synth->play(dropped);
    synth->stop(kept);
    std::optional<bool> answer;
    synth->loadItem(&late, [&](bool ok) { answer = ok; });
    // Checked without waiting, so the callback must have run before `loadItem` returned. An
    // optional that is still empty does not equal false and would fail here too.
    EXPECT_EQ(answer, false) << "nothing can load, and the caller must not wait";
    // Unloading must work without a back end as well, or the next one would load this item again.
    // The late item, whose load failed, must not come back either.
    synth->unloadItem(dropped);

    audio().initialize();
    ASSERT_TRUE(waitUntil([] { return audio().isImplementationReady(); }));
    EXPECT_TRUE(synth->isLoaded(kept));
    EXPECT_FALSE(synth->isLoaded(dropped));
    EXPECT_FALSE(synth->isLoaded(&late));
    synth->play(kept);
    EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f);
}

TEST_P(SamplerTest, WhatWasUnloadedAllAtOnceStaysUnloadedUnderTheNextBackEnd) {
    for (const bool withBackEnd : {true, false}) {
        SCOPED_TRACE(withBackEnd);
        BVSynthItem* open = add(Sound::tone(1000, 1), 4);
        BVSynthItem* closed = add(Sound::tone(2000, 1), 4);
        synth->play(open);
        // The unload comes after the shutdown in one round and before it in the other. Either way
        // the next back end must find nothing to reload.
        if (!withBackEnd) audio().shutDown();
        synth->unloadAllSounds();
        EXPECT_FALSE(synth->isLoaded(open));
        if (withBackEnd) audio().shutDown();

        audio().initialize();
        ASSERT_TRUE(waitUntil([] { return audio().isImplementationReady(); }));
        EXPECT_FALSE(synth->isLoaded(open));
        EXPECT_FALSE(synth->isLoaded(closed));
        synth->play(closed);
        EXPECT_TRUE(Sound::pull(kSettle).isSilent());
    }
}

TEST_P(SamplerTest, HitsWhilePausedAreNotSavedUp) {
    BVSynthItem* item = add(Sound::tone(440, 1));
    audio().pause();
    // The hit must be dropped, not queued: after the resume the output stays silent until the item
    // is played anew.
    synth->play(item);
    audio().resume();
    EXPECT_TRUE(Sound::pull(kSettle).isSilent());
    synth->play(item);
    EXPECT_FALSE(Sound::pull(kSettle).isSilent());
}

TEST_P(SamplerTest, AStopWhilePausedTakesEffectAtTheResume) {
    BVSynthItem* loop = add(Sound::constant(0.5f, kRate), BVSynthItem::kNoGroup, true);
    synth->play(loop);
    ASSERT_FALSE(settled().isSilent());
    audio().pause();
    // Unlike a hit, a stop must survive the pause, since a loop would not end by itself.
    synth->stop(loop);
    audio().resume();
    EXPECT_TRUE(settled().isSilent()) << "the loop plays on";
}

TEST_P(SamplerTest, ALoadThatEndsAfterItsItemWasUnloadedLeavesItUnloaded) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        BVSynthItem& item = items.emplace_back(save(Sound::tone(1000, 1)), items.size() + 1, 1, -1, false);
        // Not awaited, so the unload that follows can overtake the decode. No callback is given,
        // which `loadItem` must accept.
        synth->loadItem(&item, nullptr);
        if (all) {
            synth->unloadAllSounds();
        } else {
            synth->unloadItem(&item);
        }
        // Once the pool is idle the decode has ended, so a result that was wrongly kept would show
        // in the checks below.
        ASSERT_TRUE(waitUntil([] { return engine::AsyncTaskPool::shared().isIdle(); }));
        EXPECT_FALSE(synth->isLoaded(&item));
        synth->play(&item);
        EXPECT_TRUE(settled().isSilent()) << "the unloaded item sounds";

        ASSERT_TRUE(load(*synth, item)) << "a later load is its own";
        synth->play(&item);
        EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f);
        // Silences the tone, which lasts a second, so that the next round does not hear it.
        synth->unloadItem(&item);
    }
}

TEST_P(SamplerTest, AnItemLoadedAgainRightAfterAnUnloadIsLoadedByTheNextBackEnd) {
    BVSynthItem& item = items.emplace_back(save(Sound::tone(1000, 1)), items.size() + 1, 1, -1, false);
    // Load, unload, load for one item in a row: the first load may finish after the second was
    // asked for, and being called off must affect it alone.
    synth->loadItem(&item, nullptr);
    synth->unloadItem(&item);
    ASSERT_TRUE(load(*synth, item));
    ASSERT_TRUE(waitUntil([] { return engine::AsyncTaskPool::shared().isIdle(); }));

    // A new back end loads what is still on record as loaded, so this shows whether the second
    // load left its mark there and not just in the old back end.
    audio().shutDown();
    audio().initialize();
    ASSERT_TRUE(waitUntil([] { return audio().isImplementationReady(); }));
    EXPECT_TRUE(synth->isLoaded(&item)) << "the load that the unload called off dropped the later one";
    synth->play(&item);
    EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f);
}

TEST_P(SamplerTest, AMonoDeviceGetsTheMeanOfBothChannels) {
    audio_output::select(audio_output::Kind::OnDemand, {.channels = 1});
    audio().initialize();
    // The mean of 0.6 and 0.2 is 0.4; a sum would give 0.8, and a single channel 0.6 or 0.2.
    synth->play(add(Sound::combine({Sound::constant(0.6f, kRate), Sound::constant(0.2f, kRate)})));
    EXPECT_LT(settled(128).differenceFrom(Sound::constant(0.4f, 128)), 1e-5f);
}

TEST_P(SamplerTest, AnItemWithNothingButSettingsIsReallyLoaded) {
    BVSynthItem& item = items.emplace_back(save(Sound::tone(1000, 1)), 1, 1, -1, false);
    // Settings for an item that has not been loaded must not leave an entry that the load then
    // mistakes for a loaded sample. They are not kept either: it sounds at 1000 Hz and 0.5, not at
    // 2000 Hz and 0.25, and does not loop.
    synth->setVolume(&item, 0.5f);
    synth->setSpeed(&item, 2);
    synth->setIsLooping(&item, true);
    ASSERT_TRUE(load(*synth, item));
    synth->play(&item);
    EXPECT_NEAR(settled().levelAt(1000), 0.5f, 0.005f);
    EXPECT_FALSE(synth->getIsLooping(&item));
}

TEST_P(SamplerTest, TheSeventeenthHitTakesOverAVoiceOrIsDropped) {
    constexpr int kHits = 17;
    const auto hertzOf = [](int hit) { return 500.0 * (hit + 1); };
    // Hit 0 is at 500 Hz and hit 16 at 8500 Hz, with notes rising from 1. At 0.05 each, all 17
    // together would reach 0.85 at most.
    for (int hit = 0; hit < kHits; ++hit) synth->play(add(Sound::tone(hertzOf(hit), 0.5, 0.05f)));
    const Sound mix = settled();
    // On JUCE the oldest goes, except that the lowest note is spared.
    const int lost = GetParam() == "juce" ? 1 : kHits - 1;
    // Hit 0 is both the oldest and the lowest note, so JUCE spares it and takes the voice of hit
    // 1. The other back ends drop the newcomer, hit 16.
    for (int hit = 0; hit < kHits; ++hit)
        EXPECT_NEAR(mix.levelAt(hertzOf(hit)), hit == lost ? 0 : 0.05f, 0.002f) << hit;

    // Stopping hit 0 frees one voice, and the lost hit gets it once the fade is over. The sixteen
    // hits from 1 on must then sound together, all within the half second that the tones last.
    synth->stop(&items.front());
    Sound::pull(kSettle);
    synth->play(&items[lost]);
    const Sound later = settled();
    for (int hit = 1; hit < kHits; ++hit)
        EXPECT_NEAR(later.levelAt(hertzOf(hit)), 0.05f, 0.002f)
            << "a voice that has faded out is free: " << hit;
}

TEST_P(SamplerTest, EveryPadOfAKitOverItsBudgetSoundsAndOnlyTheLongestAreCut) {
    // Three seconds for the kit, which would take 6.75: the two short pads whole leave 2.25 seconds for the
    // three long ones, whichever order they come in.
    constexpr double kBudgetSeconds = 3;
    // What the short pads leave, shared by three: (3 - 0.5 - 0.25) / 3 = 0.75 seconds.
    constexpr double kLongestKept = 0.75;
    const KitPad kit[] = {{2, 300}, {2, 400}, {0.5, 500}, {2, 600}, {0.25, 700}};
    loadKit(static_cast<std::size_t>(kBudgetSeconds * kRate) * sizeof(float), kit);

    double heldSeconds = 0;
    for (std::size_t pad = 0; pad < std::size(kit); ++pad) {
        const double length = heardSeconds(pad, kit[pad]);
        EXPECT_NEAR(length, std::min(kit[pad].seconds, kLongestKept), 0.01) << pad;
        heldSeconds += length;
    }
    // The sum has no tolerance, unlike the single lengths: cuts may fall a little short, but the
    // kit must not exceed its budget.
    EXPECT_LE(heldSeconds, kBudgetSeconds);
}

TEST_P(SamplerTest, TheLongPadsOfAKitAreCutToTheSameLengthWhateverTheirChannelsAndRates) {
    // A second of the stereo pad takes twice the bytes of a second of the mono one, and four times those of
    // the loop, which keeps its file's lower rate. The short stereo pad is kept whole.
    constexpr double kLongestKept = 0.5;
    // Equal shares of bytes would cut these long pads to different lengths. In seconds of mono
    // sound at `kRate`, half a second of each takes 0.5, 1 and 0.25, and the short stereo pad
    // takes 0.5, so the budget comes to 2.25.
    const KitPad kit[] = {{2, 300}, {2, 400, 2}, {0.25, 500, 2}, {2, 600, 1, kRate / 2, true}};
    std::size_t budgetBytes = 0;
    for (const KitPad& pad : kit)
        budgetBytes += static_cast<std::size_t>(std::min(pad.seconds, kLongestKept) * pad.bytesPerSecond());
    loadKit(budgetBytes, kit);

    double heldBytes = 0;
    for (std::size_t pad = 0; pad < std::size(kit); ++pad) {
        const double length = heardSeconds(pad, kit[pad]);
        EXPECT_NEAR(length, std::min(kit[pad].seconds, kLongestKept), 0.01) << pad;
        heldBytes += length * static_cast<double>(kit[pad].bytesPerSecond());
    }
    EXPECT_LE(heldBytes, static_cast<double>(budgetBytes));
}

TEST_P(SamplerTest, AKitUnloadedAtOnceDecodesNothingAndLeavesTheNextKitWhole) {
    // Each old pad is longer than the budget, and all of them eight times as long. The budget holds each of
    // the short pads whole, even beside the claims of the few old ones that the decode threads have just
    // picked up, so a short pad is cut only by old pads that decode and hold their parts.
    constexpr double kBudgetSeconds = 3;
    // Six pads of 4 seconds make 24 seconds against a budget of 3, while the four short ones need
    // just 1 second together.
    constexpr int kLongPads = 6;
    constexpr double kLongSeconds = 4;
    constexpr int kShortPads = 4;
    constexpr double kShortSeconds = 0.25;
    useKitBudget(static_cast<std::size_t>(kBudgetSeconds * kRate) * sizeof(float));
    const auto addPad = [&](double seconds, const std::function<void(bool)>& done) {
        BVSynthItem& item = items.emplace_back(save(Sound::tone(100.0 * (items.size() + 1), seconds)),
                                               items.size() + 1, 1, BVSynthItem::kNoGroup, false);
        synth->loadItem(&item, done);
        return &item;
    };
    int oldLoaded = 0;
    // The pads are requested and unloaded without a wait in between. An answer of false is allowed
    // here; one of true would mean that an unloaded pad was decoded after all.
    for (int pad = 0; pad < kLongPads; ++pad) addPad(kLongSeconds, [&](bool ok) { oldLoaded += ok; });
    synth->unloadAllSounds();
    // Chosen a frame later, once the old kit may be on the queue of decodes.
    step();
    std::vector<BVSynthItem*> kit;
    int answers = 0, loaded = 0;
    for (int pad = 0; pad < kShortPads; ++pad) {
        kit.push_back(addPad(kShortSeconds, [&](bool ok) {
            ++answers;
            loaded += ok;
        }));
    }
    ASSERT_TRUE(waitUntil([&] { return answers == kShortPads; }));
    EXPECT_EQ(loaded, kShortPads);
    // The old kit is judged after the pool is idle, since an old pad might otherwise be decoded
    // after the check.
    ASSERT_TRUE(waitUntil([] { return engine::AsyncTaskPool::shared().isIdle(); }));
    EXPECT_EQ(oldLoaded, 0) << "pads of the unloaded kit were decoded";

    for (BVSynthItem* pad : kit)
        EXPECT_NEAR(hitOf(pad, 0.5).seconds(), kShortSeconds, 0.01) << pad->getNote();
}

FOR_EACH_BACK_END(SamplerTest);

}  // namespace
