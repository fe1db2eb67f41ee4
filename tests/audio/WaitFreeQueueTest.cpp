/*
 * Checks a four-slot queue on one thread at its limits, then between one sender and one receiver
 * that both retry until the other makes progress.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "brenlib/Audio/BVWaitFreeQueue.h"

namespace {

TEST(WaitFreeQueueTest, KeepsEveryValueInOrderAcrossThreadsAndRefusesWhenFull) {
    BVWaitFreeQueue<int, 4> queue;
    for (int value = 0; value < 4; ++value) EXPECT_TRUE(queue.push(value));
    EXPECT_FALSE(queue.push(4)) << "a full queue took a fifth value";
    int value = -1;
    ASSERT_TRUE(queue.pop(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(queue.push(4)) << "a slot that was read is not free again";
    for (int expected = 1; expected <= 4; ++expected) {
        ASSERT_TRUE(queue.pop(value));
        EXPECT_EQ(value, expected);
    }
    EXPECT_FALSE(queue.pop(value)) << "an empty queue gave a value";

    // Across the wrap of the counts many times over, with the receiver often finding it empty or full.
    constexpr int kValues = 200000;
    // Until the join, the receiver alone touches this vector, so it needs no lock.
    std::vector<int> received;
    received.reserve(kValues);
    std::jthread receiver([&] {
        for (int got = 0; received.size() < kValues;) {
            if (queue.pop(got)) received.push_back(got);
        }
    });
    for (int sent = 0; sent < kValues;) {
        if (queue.push(sent)) ++sent;
    }
    // The values may be read once the receiver has ended. A lost value would keep it looping, and
    // this join waiting.
    receiver.join();
    for (int index = 0; index < kValues; ++index) ASSERT_EQ(received[index], index);
}

}  // namespace
