#include "juce/QueueLength.h"

#include <gtest/gtest.h>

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
        {{}, 3},
        {{2}, 3},            // a lone underrun is an accident
        {{2, 13}, 3},        // and so is one eleven seconds later
        {{2, 5}, 6},         // a second one soon after doubles the queue
        {{2, 5, 6}, 6},      // the doubled queue gets its own first accident
        {{2, 5, 6, 7}, 12},  // and doubles again on its second
        {{1, 2, 3, 4, 5, 6, 7, 8}, kMost},
    };
    for (const Case& c : cases) {
        Timeline timeline;
        for (const int second : c.underruns) timeline.runDry(second);
        EXPECT_EQ(timeline.queue.blocks(), c.blocks) << "after " << c.underruns.size() << " underruns";
    }
}

TEST(QueueLengthTest, HalvesAfterACalmSpellDownToTheFewest) {
    Timeline timeline;
    for (const int second : {0, 1, 2, 3}) timeline.runDry(second);
    ASSERT_EQ(timeline.queue.blocks(), 12);

    EXPECT_FALSE(timeline.shortenAt(7));  // the last underrun was four seconds ago
    EXPECT_TRUE(timeline.shortenAt(8));
    EXPECT_EQ(timeline.queue.blocks(), 6);
    EXPECT_FALSE(timeline.shortenAt(12));  // each halving is followed by a calm spell of its own
    EXPECT_TRUE(timeline.shortenAt(13));
    EXPECT_EQ(timeline.queue.blocks(), kFewest);
    EXPECT_FALSE(timeline.shortenAt(100));
    EXPECT_EQ(timeline.queue.blocks(), kFewest);
}

TEST(QueueLengthTest, AQueueThatGrowsSoonAfterHalvingWaitsLongerBeforeTheNext) {
    Timeline timeline;
    timeline.runDry(0);
    timeline.runDry(1);
    ASSERT_TRUE(timeline.shortenAt(6));

    // A lone underrun on the shorter queue is forgiven, like any other.
    timeline.runDry(7);
    EXPECT_EQ(timeline.queue.blocks(), kFewest);

    // A second one says that it does not hold: the calm spell before halving doubles, to ten seconds.
    timeline.runDry(8);
    ASSERT_EQ(timeline.queue.blocks(), 6);
    EXPECT_FALSE(timeline.shortenAt(17));
    EXPECT_TRUE(timeline.shortenAt(18));

    // Again: twenty seconds.
    timeline.runDry(19);
    timeline.runDry(20);
    ASSERT_EQ(timeline.queue.blocks(), 6);
    EXPECT_FALSE(timeline.shortenAt(39));
    EXPECT_TRUE(timeline.shortenAt(40));

    // Underruns long after a halving grow the queue without lengthening the calm spell.
    timeline.runDry(100);
    timeline.runDry(101);
    ASSERT_EQ(timeline.queue.blocks(), 6);
    EXPECT_FALSE(timeline.shortenAt(120));
    EXPECT_TRUE(timeline.shortenAt(121));
}
