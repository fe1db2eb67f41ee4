#include "juce/QueueLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

using audio_output::QueueLength;
using namespace std::chrono_literals;

namespace {

constexpr int kFewest = 3;
constexpr int kMost = 24;

/// Replays underruns and halvings at whole seconds from the start, halving whenever it is allowed.
struct Timeline {
    QueueLength queue{kFewest, kMost, start};

    void runDry(int second) { queue.ranDry(at(second)); }
    /// Halves if the queue may be halved then; returns whether it was.
    bool shortenAt(int second) {
        if (!queue.mayShorten(at(second))) return false;
        queue.shorten(at(second));
        return true;
    }
    static QueueLength::Clock::time_point at(int second) { return start + std::chrono::seconds(second); }

    static inline const QueueLength::Clock::time_point start = QueueLength::Clock::now();
};

}  // namespace

TEST(QueueLengthTest, GrowsOnlyWhenUnderrunsRepeatWithinTenSecondsOnOneLength) {
    struct Case {
        std::vector<int> underruns;
        int blocks;
    };
    const Case cases[] = {
        {{}, 3},           {{2}, 3},  // a lone underrun is an accident
        {{2, 13}, 3},                 // and so is one eleven seconds later
        {{2, 5}, 4},                  // a second one soon after adds a block
        {{2, 5, 6}, 4},               // the longer queue gets its own first accident
        {{2, 5, 6, 7}, 5},            // and grows again on its second
    };
    for (const Case& c : cases) {
        Timeline timeline;
        for (const int second : c.underruns) timeline.runDry(second);
        EXPECT_EQ(timeline.queue.blocks(), c.blocks) << "after " << c.underruns.size() << " underruns";
    }
}

TEST(QueueLengthTest, LongQueuesGrowAndShrinkByAFractionWithinTheirBounds) {
    Timeline timeline;
    std::vector<int> lengths{timeline.queue.blocks()};
    for (int second = 1; lengths.back() < kMost; ++second) {
        timeline.runDry(second);
        if (timeline.queue.blocks() != lengths.back()) lengths.push_back(timeline.queue.blocks());
        ASSERT_LT(second, 100);
    }
    EXPECT_EQ(lengths, (std::vector<int>{3, 4, 5, 6, 7, 8, 10, 12, 15, 18, 22, kMost}));
    timeline.runDry(200);
    timeline.runDry(201);
    EXPECT_EQ(timeline.queue.blocks(), kMost);

    lengths = {kMost};
    for (int second = 206; timeline.shortenAt(second); second += 5)
        lengths.push_back(timeline.queue.blocks());
    EXPECT_EQ(lengths, (std::vector<int>{kMost, 20, 16, 13, 11, 9, 8, 7, 6, 5, 4, 3}));
}

TEST(QueueLengthTest, ShortensAfterACalmSpellDownToTheFewest) {
    Timeline timeline;
    for (const int second : {0, 1, 2, 3}) timeline.runDry(second);
    ASSERT_EQ(timeline.queue.blocks(), 5);

    EXPECT_FALSE(timeline.shortenAt(7));  // the last underrun was four seconds ago
    EXPECT_TRUE(timeline.shortenAt(8));
    EXPECT_EQ(timeline.queue.blocks(), 4);
    EXPECT_FALSE(timeline.shortenAt(12));  // each step is followed by a calm spell of its own
    EXPECT_TRUE(timeline.shortenAt(13));
    EXPECT_EQ(timeline.queue.blocks(), kFewest);
    EXPECT_FALSE(timeline.shortenAt(100));
    EXPECT_EQ(timeline.queue.blocks(), kFewest);
}

TEST(QueueLengthTest, AQueueThatGrowsSoonAfterShorteningWaitsLongerBeforeTheNext) {
    Timeline timeline;
    timeline.runDry(0);
    timeline.runDry(1);
    ASSERT_TRUE(timeline.shortenAt(6));

    // A lone underrun on the shorter queue is forgiven, like any other.
    timeline.runDry(7);
    EXPECT_EQ(timeline.queue.blocks(), kFewest);

    // A second one says that it does not hold: the calm spell before shortening doubles, to ten seconds.
    timeline.runDry(8);
    ASSERT_EQ(timeline.queue.blocks(), 4);
    EXPECT_FALSE(timeline.shortenAt(17));
    EXPECT_TRUE(timeline.shortenAt(18));

    // Again: twenty seconds.
    timeline.runDry(19);
    timeline.runDry(20);
    ASSERT_EQ(timeline.queue.blocks(), 4);
    EXPECT_FALSE(timeline.shortenAt(39));
    EXPECT_TRUE(timeline.shortenAt(40));

    // Underruns long after a shortening grow the queue without lengthening the calm spell.
    timeline.runDry(100);
    timeline.runDry(101);
    ASSERT_EQ(timeline.queue.blocks(), 4);
    EXPECT_FALSE(timeline.shortenAt(120));
    EXPECT_TRUE(timeline.shortenAt(121));
}

namespace {

/// Shortens at the first second that it may, from `second` on; returns that second.
int shortenSoonestFrom(Timeline& timeline, int second) {
    while (!timeline.shortenAt(second)) ++second;
    return second;
}

}  // namespace

TEST(QueueLengthTest, ALoneUnderrunPutsOffTheNextShortening) {
    Timeline timeline;
    timeline.runDry(0);
    timeline.runDry(1);
    ASSERT_EQ(timeline.queue.blocks(), 4);
    timeline.runDry(4);
    EXPECT_FALSE(timeline.shortenAt(8));
    EXPECT_TRUE(timeline.shortenAt(9));
}

TEST(QueueLengthTest, ReportsOfOneUnderrunCloseTogetherAreOne) {
    QueueLength queue{kFewest, kMost, Timeline::start};
    queue.ranDry(Timeline::at(1));
    queue.ranDry(Timeline::at(1) + 50ms);
    EXPECT_EQ(queue.blocks(), kFewest);
    queue.ranDry(Timeline::at(1) + 150ms);
    EXPECT_EQ(queue.blocks(), kFewest + 1);
}

TEST(QueueLengthTest, TheCalmSpellStopsDoublingAtEightySeconds) {
    Timeline timeline;
    timeline.runDry(0);
    timeline.runDry(1);
    std::vector<int> spells;
    int grown = 1;
    for (int round = 0; round < 6; ++round) {
        const int shortened = shortenSoonestFrom(timeline, grown);
        spells.push_back(shortened - grown);
        // The shorter queue does not hold.
        timeline.runDry(shortened + 1);
        timeline.runDry(shortened + 2);
        grown = shortened + 2;
    }
    EXPECT_EQ(spells, (std::vector<int>{5, 10, 20, 40, 80, 80}));
}

TEST(QueueLengthTest, ACalmMachineGetsItsShortQueueBackWithinMinutes) {
    // A busy minute: the queue grows to the most, and every shortening fails.
    Timeline timeline;
    int second = 0;
    while (timeline.queue.blocks() < kMost) timeline.runDry(second++);
    for (int round = 0; round < 4; ++round) {
        second = shortenSoonestFrom(timeline, second);
        timeline.runDry(second + 1);
        timeline.runDry(second + 2);
        second += 2;
    }
    ASSERT_EQ(timeline.queue.blocks(), kMost);

    const int calmFrom = second;
    while (timeline.queue.blocks() > kFewest) second = shortenSoonestFrom(timeline, second);
    EXPECT_LT(second - calmFrom, 300);
}

TEST(QueueLengthTest, ALengthThatKeepsFailingIsTriedEverMoreRarely) {
    // A machine that keeps four blocks but not three.
    Timeline timeline;
    timeline.runDry(0);
    timeline.runDry(1);
    std::vector<int> triesOfThree;
    for (int second = 2; second < 3 * 3600; ++second) {
        if (!timeline.shortenAt(second)) continue;
        ASSERT_EQ(timeline.queue.blocks(), 3);
        triesOfThree.push_back(second);
        timeline.runDry(second + 1);
        timeline.runDry(second + 2);
        ASSERT_EQ(timeline.queue.blocks(), 4);
    }
    // Each growth comes two seconds after the try. The calm spell doubles from five seconds to 80, and
    // then three waits twice as long after each further failure, up to an hour.
    EXPECT_EQ(triesOfThree, (std::vector<int>{6, 18, 40, 82, 164, 246, 408, 730, 1372, 2654, 5216, 8818}));
}
