#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <thread>
#include <vector>

#include "audio/AudioTest.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"
#include "brenlib/Misc/BVEventBus.h"

namespace {

using namespace std::chrono_literals;

/// The JUCE sampler on a device that keeps real time, where a hit crosses to the audio thread as a
/// time-stamped note and lands at its own place in a block. Every block is kept and counted, so that a
/// hit is held to a number of blocks and never to a time, which a busy machine would stretch.
class RealTimeHitTest : public AudioTest, private BVBaseAudioIOCallback {
protected:
    static constexpr int kBlockFrames = 128;
    static constexpr int kKeptBlocks = 8192;
    /// A note sent once block `n` has been heard lands in block `n + 1` at the latest: that block's turn
    /// can only begin after it has been sent.
    static constexpr int kBlocksToLand = 2;
    /// The release that follows a stop may start late in its block and reach over two more.
    static constexpr int kBlocksToFall = kBlocksToLand + 3;

    RealTimeHitTest() : BVBaseAudioIOCallback(kTapPriority) {}

    void SetUp() override {
        useRealTimeAudio();
        startAudio("juce");
        audio().addAudioIOCallback(this);
        synth = std::make_unique<BVSynthesizer>();
    }

    void TearDown() override {
        synth.reset();
        audio().removeAudioIOCallback(this);
        EXPECT_FALSE(_oddBlock) << "every block has " << kBlockFrames << " frames";
    }

    BVSynthItem* add(float level, int group, bool loop) {
        BVSynthItem& item =
            items.emplace_back(save(Sound::constant(level, kRate)), items.size() + 1, 1, group, loop);
        EXPECT_TRUE(load(*synth, item));
        return &item;
    }

    /// Blocks heard so far; block `i` is the one heard as the `i + 1`th.
    int heard() const { return _heard.load(std::memory_order_acquire); }

    /// Waits until block `index` has been heard, then gives its left channel.
    std::span<const float> block(int index) {
        EXPECT_LT(index, kKeptBlocks);
        if (index >= kKeptBlocks || !waitFor([&] { return heard() > index; })) return {};
        return {_kept.data() + static_cast<std::size_t>(index) * kBlockFrames, kBlockFrames};
    }

    static bool isSilent(std::span<const float> samples) {
        return std::ranges::all_of(samples, [](float sample) { return sample == 0; });
    }

    /// The first of the blocks from `from` to `to` that sounds, or -1.
    int firstSounding(int from, int to) {
        for (int index = from; index <= to; ++index) {
            if (!isSilent(block(index))) return index;
        }
        return -1;
    }

    /// The first of the blocks from `from` on whose every sample is `level`, or -1 when none is before
    /// `to`; all blocks after it up to `to` must be so too.
    int firstSteadyAt(float level, int from, int to) {
        const auto steady = [&](std::span<const float> samples) {
            return !samples.empty() && std::ranges::all_of(samples, [&](float sample) {
                return std::abs(sample - level) < 1e-4f;
            });
        };
        int first = -1;
        for (int index = from; index <= to; ++index) {
            if (!steady(block(index))) {
                first = -1;
            } else if (first < 0) {
                first = index;
            }
        }
        return first;
    }

    void waitForSilence() {
        ASSERT_TRUE(waitFor([&] {
            const int last = heard() - 1;
            return last >= 0 && isSilent(block(last));
        }));
    }

    /// Waits until what was just played has been heard.
    void waitForSound() {
        const int from = heard();
        ASSERT_GE(firstSounding(from, from + kBlocksToLand), 0);
    }

    /// From the next block on, the audio thread stands still in this tap until `endStall`.
    void stallTheDevice() {
        _stallWanted = true;
        ASSERT_TRUE(waitFor([&] { return _stalled.load(); }));
    }
    void endStall() { _stallWanted = false; }

    /// A loop rings and the device stalls; `whileStalled` stops the loop and plays the snare. Once the device
    /// runs again, the snare must soon sound alone.
    void expectOnlyTheSnareAfterAStall(
        const std::function<void(BVSynthItem* loop, BVSynthItem* snare)>& whileStalled) {
        BVSynthItem* loop = add(0.5f, BVSynthItem::kNoGroup, true);
        BVSynthItem* snare = add(0.2f, BVSynthItem::kNoGroup, false);
        synth->play(loop);
        waitForSound();
        stallTheDevice();
        const int stalled = heard();
        ASSERT_NO_FATAL_FAILURE(whileStalled(loop, snare));
        endStall();
        const int snareAlone = firstSteadyAt(0.2f, stalled + 1, stalled + 20);
        EXPECT_GE(snareAlone, 0) << "the loop rings on, or the snare is missing";
        EXPECT_LE(snareAlone, stalled + kBlocksToFall);
    }

    std::deque<BVSynthItem> items;
    std::unique_ptr<BVSynthesizer> synth;

private:
    static constexpr unsigned kTapPriority = 0x7fffffff;

    void audioDeviceIOCallbackInt(const float**, int, float** outputs, int, int frames) override {
        if (_stallWanted) {
            _stalled = true;
            while (_stallWanted) std::this_thread::yield();
            _stalled = false;
        }
        const int index = _heard.load(std::memory_order_relaxed);
        if (frames != kBlockFrames) _oddBlock = true;
        if (index < kKeptBlocks && frames == kBlockFrames)
            std::copy_n(outputs[0], kBlockFrames, _kept.begin() + index * kBlockFrames);
        _heard.store(index + 1, std::memory_order_release);
    }

    std::vector<float> _kept = std::vector<float>(static_cast<std::size_t>(kKeptBlocks) * kBlockFrames);
    std::atomic<int> _heard = 0;
    std::atomic<bool> _oddBlock = false;
    std::atomic<bool> _stallWanted = false;
    std::atomic<bool> _stalled = false;
};

TEST_F(RealTimeHitTest, EachHitSoundsWithinTwoBlocksAtItsOwnPlaceInTheBlock) {
    BVSynthItem* snare = add(0.5f, BVSynthItem::kNoGroup, false);
    std::set<int> onsets;
    for (int hit = 0; hit < 12; ++hit) {
        SCOPED_TRACE(hit);
        waitForSilence();
        const int before = heard();
        synth->play(snare);
        const int sent = heard();
        const int first = firstSounding(before, sent - 1 + kBlocksToLand);
        ASSERT_GE(first, 0) << "no sound within " << kBlocksToLand << " blocks";
        const std::span<const float> onset = block(first);
        onsets.insert(std::ranges::find_if(onset, [](float sample) { return sample != 0; }) - onset.begin());
        synth->stop(snare);
    }
    // Hits that all began at one sample would have lost their place within the block.
    EXPECT_GE(onsets.size(), 3u) << "onsets at " << testing::PrintToString(onsets);
}

TEST_F(RealTimeHitTest, AStopAndAChokeTakeEffectWithinAFewBlocks) {
    BVSynthItem* openHat = add(0.5f, 0, true);
    BVSynthItem* closedHat = add(0.2f, 0, true);
    for (const bool stopAtOnce : {false, true}) {
        SCOPED_TRACE(stopAtOnce);
        waitForSilence();
        synth->play(openHat);
        if (!stopAtOnce) waitForSound();
        synth->stop(openHat);
        const int sent = heard();
        const int quiet = firstSteadyAt(0, sent, sent + 20);
        EXPECT_GE(quiet, 0) << "a looping sound that a stop missed rings on";
        EXPECT_LE(quiet, sent + kBlocksToFall);
    }

    synth->play(openHat);
    waitForSound();
    synth->play(closedHat);
    const int sent = heard();
    const int choked = firstSteadyAt(0.2f, sent, sent + 20);
    EXPECT_GE(choked, 0) << "the open hat rings on, or the closed one is missing";
    EXPECT_LE(choked, sent + kBlocksToFall);
}

TEST_F(RealTimeHitTest, AHitThatWaitedOutAStalledDeviceStillSounds) {
    BVSynthItem* snare = add(0.5f, BVSynthItem::kNoGroup, false);
    waitForSilence();
    stallTheDevice();
    const int stalled = heard();
    synth->play(snare);
    // What is tried is a device that stood still for longer than the 32 blocks that the collector keeps;
    // only time passing can make one.
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return std::chrono::steady_clock::now() - sent > 200ms; }));
    endStall();
    EXPECT_TRUE(isSilent(block(stalled))) << "the stalled block was mixed before the hit";
    EXPECT_EQ(firstSounding(stalled, stalled + kBlocksToLand), stalled + 1);
}

TEST_F(RealTimeHitTest, AStopThatWaitedOutALongStallStillEndsItsLoop) {
    expectOnlyTheSnareAfterAStall([&](BVSynthItem* loop, BVSynthItem* snare) {
        synth->stop(loop);
        // The drummer plays on while the device stands still for over a second.
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(waitFor([&] { return std::chrono::steady_clock::now() - sent > 1200ms; }));
        synth->play(snare);
    });
}

TEST_F(RealTimeHitTest, AStopBehindMoreNotesThanTheRingHoldsStillEndsItsLoop) {
    expectOnlyTheSnareAfterAStall([&](BVSynthItem* loop, BVSynthItem* snare) {
        // A roll far longer than any block could place, while the device stands still.
        for (int hit = 0; hit < 3000; ++hit) synth->play(snare);
        synth->stop(loop);
    });
}

TEST_F(RealTimeHitTest, ALoopStoppedAsTheAppGoesToTheBackgroundStaysStoppedOnReturn) {
    BVSynthItem* loop = add(0.5f, BVSynthItem::kNoGroup, true);
    TokenHolder listener(audio().getEventBus());
    listener.listen<BVAudioEngine::EventAudioPause>([&](auto&) { synth->stop(loop); });
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        synth->play(loop);
        waitForSound();
        audio().pause();
        audio().resume();
        const int resumed = heard();
        EXPECT_EQ(firstSteadyAt(0, resumed, resumed + 20), resumed) << "the loop rang again on return";
    }
}

TEST_F(RealTimeHitTest, SoundsComeAndGoWhileTheirVoicesPlay) {
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        BVSynthItem* item = add(0.1f, BVSynthItem::kNoGroup, round % 2 == 1);
        synth->play(item);
        if (round % 3 == 0) waitForSound();
        synth->unloadItem(item);
    }
    waitForSilence();
    EXPECT_TRUE(isSilent(block(heard() + kBlocksToFall))) << "an unloaded item went on sounding";
}

/// Counts its blocks.
class CountingTap final : public BVBaseAudioIOCallback {
public:
    explicit CountingTap(std::uint32_t priority) : BVBaseAudioIOCallback(priority) {}

    void audioDeviceIOCallbackInt(const float**, int, float**, int, int) override { ++calls; }

    std::atomic<int> calls = 0;
};

TEST_F(RealTimeHitTest, ATapRunsFromItsAdditionAndNeverAfterItsRemoval) {
    std::vector<std::unique_ptr<CountingTap>> stayed;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        auto tap = std::make_unique<CountingTap>(round % 3 * 64);
        audio().addAudioIOCallback(tap.get());
        ASSERT_TRUE(waitFor([&] { return tap->calls > 0; }));
        if (round % 4 == 0) {
            stayed.push_back(std::move(tap));
            continue;
        }
        audio().removeAudioIOCallback(tap.get());
        // Freed at once, as a recorder that stops is: a block that still ran it would touch freed memory.
        tap.reset();
    }
    const int before = heard();
    ASSERT_FALSE(block(before + 2).empty());
    for (const auto& tap : stayed) {
        const int calls = tap->calls;
        ASSERT_FALSE(block(heard() + 1).empty());
        EXPECT_GT(tap->calls, calls) << "a tap that stayed stopped running";
        audio().removeAudioIOCallback(tap.get());
    }
}

}  // namespace
