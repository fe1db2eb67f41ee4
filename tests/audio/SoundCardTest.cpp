#include "juce/SoundCard.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/StandInPcm.h"
#include "juce/OutputDevice.h"

using audio_output::SoundCard;
using Clock = audio_output::Pcm::Clock;
using namespace std::chrono_literals;

namespace {

constexpr audio_output::Format kFormat{.sampleRate = 48000, .blockFrames = 128, .channels = 1};
constexpr long kBlock = kFormat.blockFrames;
/// Lengths of the queue, in frames.
constexpr long kThreeBlocks = 3 * kBlock;
constexpr long kFourBlocks = 4 * kBlock;
/// Long enough for any calm spell after a growth or two.
constexpr Clock::duration kCalmSpell = 6s;

enum class Level { Quiet, Loud };

/// Drives a sound card over a stand-in output, as the audio thread would: render, play, render again.
/// Every frame is different, so that a lost or doubled block shows in what the stand-in played.
class SoundCardTest : public testing::Test {
protected:
    void open(const std::function<void(StandInPcm&)>& script = {}, audio_output::Format format = kFormat) {
        auto pcm = std::make_unique<StandInPcm>();
        if (script) script(*pcm);
        _pcm = pcm.get();
        _block.assign(format.blockFrames, 0);
        _card = SoundCard::open(std::move(pcm), format);
        ASSERT_TRUE(_card);
    }

    StandInPcm& pcm() { return *_pcm; }
    SoundCard& card() { return *_card; }

    bool play(Level level = Level::Loud) {
        // A long run that keeps no frames needs only the level of each block.
        if (_pcm->keepsFrames || level != std::exchange(_level, level)) render(level);
        const float* channels[] = {_block.data()};
        return _card->play(channels, _pcm->stop.get_token());
    }

    void render(Level level) {
        for (float& sample : _block) {
            const float step = static_cast<float>(_frames++ % kFramesBeforeRepeating);
            sample = level == Level::Quiet ? (step + 1) * 1e-6f : 0.25f + step * 1e-4f;
        }
        if (_pcm->keepsFrames) _rendered.insert(_rendered.end(), _block.begin(), _block.end());
    }

    /// Plays blocks on time for this long on the stand-in's clock.
    bool playFor(Clock::duration duration, Level level = Level::Loud) {
        const Clock::time_point end = _pcm->now() + duration;
        while (_pcm->now() < end && !_pcm->stop.stop_requested()) {
            if (!play(level)) return false;
        }
        return true;
    }

    /// The next block comes so late that the queue runs dry.
    void renderLate() {
        const long frames = _pcm->granted() + 2 * static_cast<long>(_block.size());
        _pcm->advance(std::chrono::microseconds(frames * 1'000'000 / kFormat.sampleRate));
    }

    /// Two underruns a second apart, with the card playing on time around them.
    void runDryTwice(Level level = Level::Loud) {
        for (int underrun = 0; underrun < 2; ++underrun) {
            ASSERT_TRUE(playFor(1s, level));
            renderLate();
        }
        ASSERT_TRUE(playFor(1s, level));
    }

    /// Whether what was played so far is what was rendered, in order, without gaps or repeats.
    bool playedEveryBlockOnce() const {
        return _pcm->played.size() <= _rendered.size() &&
               std::equal(_pcm->played.begin(), _pcm->played.end(), _rendered.begin());
    }

    std::vector<long> grants() const { return _pcm->grantedQueues; }

private:
    static constexpr long kFramesBeforeRepeating = 4099;

    StandInPcm* _pcm = nullptr;
    std::unique_ptr<SoundCard> _card;
    std::vector<float> _block;
    std::vector<float> _rendered;
    long _frames = 0;
    std::optional<Level> _level;
};

}  // namespace

TEST_F(SoundCardTest, EveryBlockIsPlayedOnceThroughUnderrunsAndTheGrowthAfterThem) {
    open();
    runDryTwice();
    EXPECT_EQ(pcm().underruns, 2);
    EXPECT_EQ(grants(), (std::vector<long>{kThreeBlocks, kFourBlocks}));
    EXPECT_GT(pcm().played.size(), 2u * kFormat.sampleRate);
    EXPECT_TRUE(playedEveryBlockOnce());
    // The writer has left setting the queue up to another thread.
    EXPECT_NE(pcm().setUpThreads.back(), std::this_thread::get_id());
}

TEST_F(SoundCardTest, KeepsWhenAndHowLateEachLateBlockCame) {
    using What = audio_output::LateBlocks::What;
    open();
    ASSERT_TRUE(playFor(1s));
    EXPECT_EQ(card().lateBlocks().count(), 0u);

    // The server says there is room 6 ms late, where the queue of three blocks allows 5.3; then a block is
    // rendered so late that the queue runs dry.
    pcm().roomLateBy = 6ms;
    const Clock::time_point lateRoom = pcm().now();
    ASSERT_TRUE(play());
    const Clock::time_point lateRender = pcm().now();
    renderLate();
    ASSERT_TRUE(playFor(1s));

    const audio_output::LateBlocks& late = card().lateBlocks();
    ASSERT_EQ(late.count(), 3u);
    const audio_output::LateBlocks::Block* block = late.begin();
    EXPECT_EQ(block[0].what, What::RoomLate);
    EXPECT_GE(block[0].at, lateRoom);
    EXPECT_GE(block[0].took, 6ms);
    EXPECT_LT(block[0].took, 6ms + 3ms);
    EXPECT_EQ(block[0].queueFrames, kThreeBlocks);
    EXPECT_EQ(block[1].what, What::RenderLate);
    EXPECT_EQ(block[1].at, lateRender);
    EXPECT_GE(block[1].took, 13ms);
    EXPECT_EQ(block[2].what, What::RanDry);

    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    card().reportLateBlocks(out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    EXPECT_NE(report.find("3 blocks of sound came late"), std::string::npos) << report;
    EXPECT_NE(report.find("room for the next block came after 6."), std::string::npos) << report;
    EXPECT_NE(report.find("with a queue of 8.00 ms"), std::string::npos) << report;
    EXPECT_EQ(card().lateBlocks().count(), 0u);
}

TEST_F(SoundCardTest, OneDrySpellIsOneUnderrunHoweverTheServerReportsIt) {
    struct Case {
        const char* server;
        bool lateNotice;
        int drySpells;
        std::vector<long> grants;
    };
    const Case cases[] = {
        {"finds the queue empty", false, 1, {kThreeBlocks}},
        {"finds it empty, then reports an underrun", true, 1, {kThreeBlocks}},
        {"does that twice", true, 2, {kThreeBlocks, kFourBlocks}},
    };
    for (const Case& c : cases) {
        open([&](StandInPcm& pcm) {
            pcm.reportsEmptyQueues = true;
            pcm.lateUnderrunNotice = c.lateNotice;
        });
        for (int spell = 0; spell < c.drySpells; ++spell) {
            ASSERT_TRUE(playFor(1s));
            renderLate();
        }
        ASSERT_TRUE(playFor(1s));
        EXPECT_EQ(pcm().underruns, c.drySpells) << c.server;
        EXPECT_EQ(grants(), c.grants) << c.server;
    }
}

TEST_F(SoundCardTest, ShortensOnlyWhenEverythingQueuedIsQuietAndNoStreamPlays) {
    open();
    runDryTwice();
    ASSERT_EQ(pcm().granted(), kFourBlocks);

    ASSERT_TRUE(playFor(kCalmSpell, Level::Loud));
    EXPECT_EQ(pcm().granted(), kFourBlocks) << "shortened in the middle of sound";

    {
        // A backing track's quiet lead-in: skipping any of it would put the track behind the lesson clock.
        const audio_output::StreamHold track;
        ASSERT_TRUE(playFor(kCalmSpell, Level::Quiet));
        EXPECT_EQ(pcm().granted(), kFourBlocks) << "shortened under a playing stream";
        EXPECT_TRUE(playedEveryBlockOnce());
    }

    ASSERT_TRUE(playFor(kCalmSpell, Level::Quiet));
    EXPECT_EQ(grants(), (std::vector<long>{kThreeBlocks, kFourBlocks, kThreeBlocks}));
}

TEST_F(SoundCardTest, ARefusedSetUpFallsBackToTheQueueItHad) {
    open();
    runDryTwice();
    ASSERT_EQ(pcm().granted(), kFourBlocks);

    // A shortening that the output refuses.
    pcm().refusedSetUps = 1;
    ASSERT_TRUE(playFor(kCalmSpell, Level::Quiet));
    EXPECT_EQ(grants(), (std::vector<long>{kThreeBlocks, kFourBlocks, kFourBlocks}));

    // A growth that it refuses.
    pcm().refusedSetUps = 1;
    runDryTwice();
    EXPECT_EQ(grants(), (std::vector<long>{kThreeBlocks, kFourBlocks, kFourBlocks, kFourBlocks}));

    const std::size_t played = pcm().played.size();
    EXPECT_TRUE(playFor(1s));
    EXPECT_GT(pcm().played.size(), played + kFormat.sampleRate / 2);
}

TEST_F(SoundCardTest, TakesTheQueueThatTheOutputGrantsAndNeverSetsUpForNothing) {
    // An output that holds whole multiples of four blocks.
    open([](StandInPcm& pcm) { pcm.queueGranularity = kFourBlocks; });
    ASSERT_EQ(grants(), (std::vector<long>{kFourBlocks}));

    runDryTwice();
    EXPECT_EQ(grants(), (std::vector<long>{kFourBlocks, 2 * kFourBlocks})) << "grew for nothing";

    ASSERT_TRUE(playFor(10 * kCalmSpell, Level::Quiet));
    EXPECT_EQ(grants(), (std::vector<long>{kFourBlocks, 2 * kFourBlocks, kFourBlocks}));
}

TEST_F(SoundCardTest, HalfADayOfQuietStillLetsTheQueueShorten) {
    // Longer blocks, so that half a day is quick to play.
    const audio_output::Format format{.sampleRate = 48000, .blockFrames = 1 << 15, .channels = 1};
    open([](StandInPcm& pcm) { pcm.keepsFrames = false; }, format);
    ASSERT_TRUE(playFor(13h, Level::Quiet));

    runDryTwice(Level::Quiet);
    ASSERT_EQ(pcm().granted(), 4L * format.blockFrames);
    ASSERT_TRUE(playFor(kCalmSpell, Level::Quiet));
    EXPECT_EQ(pcm().granted(), 3L * format.blockFrames);
}

TEST_F(SoundCardTest, AnOutputThatStallsWithoutAnErrorIsLetGoWithinASecond) {
    open();
    ASSERT_TRUE(playFor(1s));
    pcm().stalled = true;
    // Stops the writer, should it wait on for ever.
    pcm().stopsAt = pcm().now() + 10s;
    const Clock::time_point stalled = pcm().now();
    EXPECT_FALSE(playFor(20s));
    EXPECT_LT(pcm().now() - stalled, 1500ms);
}

TEST_F(SoundCardTest, ASuspendedOutputPlaysOnOnceAwakeAndNeverKeepsTheWriterFromStopping) {
    open();
    ASSERT_TRUE(playFor(1s));
    pcm().suspend(300ms);
    const std::size_t played = pcm().played.size();
    ASSERT_TRUE(playFor(1s));
    EXPECT_GT(pcm().played.size(), played + kFormat.sampleRate / 4);
    EXPECT_TRUE(playedEveryBlockOnce());

    // One that does not wake is let go like a stalled one.
    pcm().suspend(1h);
    Clock::time_point suspended = pcm().now();
    pcm().stopsAt = suspended + 10s;
    EXPECT_FALSE(playFor(20s));
    EXPECT_LT(pcm().now() - suspended, 1500ms);
}

TEST_F(SoundCardTest, AStopWhileSuspendedEndsTheWaitAtOnce) {
    open();
    ASSERT_TRUE(playFor(1s));
    pcm().suspend(1h);
    const Clock::time_point suspended = pcm().now();
    pcm().stopsAt = suspended + 20ms;
    EXPECT_TRUE(play());
    EXPECT_LT(pcm().now() - suspended, 100ms);
}

TEST_F(SoundCardTest, AnOutputThatRefusedItsSetUpAndTheFallbackStaysLostWhenTheWriterStartsAgain) {
    open();
    // The writer is stopped, as on going to the background, while a growth is being set up; the output
    // then refuses both that queue and the one it had.
    std::atomic<bool> writerStopped = false;
    pcm().refusedSetUps = 2;
    pcm().onSetUp = [&, first = true]() mutable {
        if (!std::exchange(first, false)) return;
        pcm().stop.request_stop();
        writerStopped.wait(false);
    };
    runDryTwice();
    ASSERT_TRUE(pcm().stop.stop_requested());
    writerStopped = true;
    writerStopped.notify_all();

    pcm().stop = std::stop_source();
    EXPECT_FALSE(play()) << "a writer without an output would render as fast as it can, unheard";
}

TEST(SoundCardPriorityTest, ARefusedRealTimePriorityIsReportedOnce) {
    // Refused as on most desktops: no right to change the scheduling, and no limit that allows it. Threads
    // started from here inherit both.
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, capabilities), 0);
    capabilities[CAP_TO_INDEX(CAP_SYS_NICE)].effective &= ~CAP_TO_MASK(CAP_SYS_NICE);
    ASSERT_EQ(syscall(SYS_capset, &header, capabilities), 0);
    const rlimit none{.rlim_cur = 0, .rlim_max = 0};
    ASSERT_EQ(setrlimit(RLIMIT_RTPRIO, &none), 0);

    const std::string config = testing::TempDir() + "null-output.conf";
    std::ofstream(config) << "pcm.default { type null }\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    testing::internal::CaptureStderr();
    for (int open = 0; open < 2; ++open) EXPECT_TRUE(SoundCard::open(kFormat));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zembrak: sound runs without real-time priority: Operation not permitted\n");
}
