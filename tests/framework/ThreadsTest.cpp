/*
 * Checks the queue that carries tasks from any thread to the engine thread, and the worker pool
 * that runs one function on several threads. Queued tasks run when the test steps a frame, so for
 * the most part the order is read from letters that the tasks append to a string. The first test
 * joins the two by letting pool workers fill the queue.
 */
#include <latch>
#include <set>
#include <stdexcept>
#include <thread>

#include "brenlib/Misc/BVCPUAsyncTask.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "support/EngineTest.h"

namespace {

class DispatcherTest : public support::EngineTest {
protected:
    void SetUp() override { BVCocosThread::initialize(); }
    std::function<void()> note(char letter) {
        return [this, letter] { ran += letter; };
    }

    std::string ran;
};

TEST_F(DispatcherTest, RunsEveryThreadsTasksOnTheEngineThreadInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasks = 500;
    const auto engineThread = std::this_thread::get_id();
    std::vector<int> done(kThreads);
    BVCPUAsyncTask producers(kThreads, [&](unsigned producer, unsigned) {
        for (int i = 0; i < kTasks; ++i) {
            // The producer and the index are copied, as the task runs after the loop has moved on.
            // The counters need no lock, because every task runs on the engine thread.
            BVCocosThread::invoke("count", [&, producer, i] {
                EXPECT_EQ(std::this_thread::get_id(), engineThread);
                // Holds only if each producer's tasks arrive in the order it queued them; the
                // order between producers is left open.
                EXPECT_EQ(done[producer]++, i);
            });
        }
    });
    producers.dispatch();
    EXPECT_TRUE(waitUntil([&] { return done == std::vector(kThreads, kTasks); }));
}

TEST_F(DispatcherTest, CountsDelaysInFrameTimeAndRunsNestedTasksAFrameLater) {
    BVCocosThread::invoke("delayed", 0.05f, note('d'));
    BVCocosThread::invoke("outer", [&] { BVCocosThread::invoke("inner", note('i')); });
    for (int frame = 0; frame < 5; ++frame) {
        step();
        ran += '|';
    }
    // One bar per frame. The inner task was queued during the first frame and runs in the second,
    // and the delayed one comes in the fourth.
    EXPECT_EQ(ran, "|i||d||");
}

TEST_F(DispatcherTest, CancelsOnlyWhatIsStillQueued) {
    const long cancelled = BVCocosThread::invoke("cancelled", note('x'));
    long due = 0;
    // When this runs, "due" is up in the same frame and can no longer be cancelled, so its letter
    // is still heard. The variable is captured by reference because it gets its value on the next
    // line.
    BVCocosThread::invoke("too late", [&] { EXPECT_FALSE(BVCocosThread::cancelInvoke(due)); });
    due = BVCocosThread::invoke("due", note('a'));
    EXPECT_TRUE(BVCocosThread::cancelInvoke(cancelled));
    EXPECT_FALSE(BVCocosThread::cancelInvoke(cancelled));
    step();
    EXPECT_EQ(ran, "a");
}

TEST_F(DispatcherTest, AScopedTaskEndsWithItsHolderEvenWithinTheFrame) {
    engine::Subscription dropped;
    // Dropping the subscription stops a task that is due later in this very frame, where
    // cancelInvoke would be too late.
    BVCocosThread::invoke("drop", [&] { dropped.reset(); });
    dropped = BVCocosThread::invokeScoped("dropped", 0, note('x'));
    const auto kept = BVCocosThread::invokeScoped("kept", 0, note('a'));
    step();
    EXPECT_EQ(ran, "a");
}

TEST_F(DispatcherTest, CancellingATaskThatOwnsAnotherDoesNotDeadlock) {
    auto inner = std::make_shared<engine::Subscription>(BVCocosThread::invokeScoped("inner", 0, note('x')));
    // Cancelling the outer task destroys its closure, and with it the subscription that cancels
    // the inner one. That second cancellation happens inside the first, so no lock may be held
    // while a task is destroyed.
    EXPECT_TRUE(BVCocosThread::cancelInvoke(BVCocosThread::invoke("outer", [owned = std::move(inner)] {})));
    step();
    EXPECT_EQ(ran, "");
}

TEST_F(DispatcherTest, ReportsATaskThatThrowsAndGoesOn) {
    startJava();
    BVCocosThread::invoke("fill", [] { throw std::runtime_error("boom"); });
    BVCocosThread::invoke("next", note('a'));
    step();
    EXPECT_EQ(ran, "a");
    EXPECT_EQ(journal().find("crash", "exception").at(0).params["text"],
              "Brenlib - CocosThread - fill | boom");
}

TEST(WorkerPoolTest, RunsAllWorkersAtOnceAndJoinsThem) {
    // Four workers and the test itself. The workers wait here until the test counts down, so the
    // pool is surely busy when asked, and workers run one after another would never get past.
    std::latch allRunning(5);
    std::mutex mutex;
    std::multiset<unsigned> calls;
    const auto note = [&](unsigned index, unsigned count) {
        const std::lock_guard lock(mutex);
        // Packs both numbers into one: worker 2 of 4 gives 42, and the single worker of the later
        // task gives 10.
        calls.insert(count * 10 + index);
    };
    BVCPUAsyncTask pool(4, [&](unsigned index, unsigned count) {
        allRunning.arrive_and_wait();
        note(index, count);
    });
    pool.dispatch();
    EXPECT_FALSE(pool.idle());
    allRunning.count_down();

    pool.setTask(1, note);
    // Dispatched twice, so 10 must appear twice, next to the four calls of the first task, which
    // may still have been running when the task was replaced.
    pool.dispatch();
    pool.dispatch();
    pool.join();
    EXPECT_TRUE(pool.idle());
    EXPECT_EQ(calls, (std::multiset<unsigned>{10, 10, 40, 41, 42, 43}));
}

}  // namespace
