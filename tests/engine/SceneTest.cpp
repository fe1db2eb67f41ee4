/*
 * Checks the order in which scenes, touches, timers, listeners and background work take effect.
 * Most tests write what happens to one global log, and takeEvents() returns and empties it, so
 * each check sees only what came since the last. Time passes only as step() is given it, which
 * lets a test cover minutes at once.
 */
#include <thread>

#include "engine/AsyncTaskPool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Lifetime.h"
#include "engine/MainLoop.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;
using Phase = TouchEvent::Phase;

Log events;

// Clears the log as it reads it, so a test also calls it just to drop the events of its own setup.
Log takeEvents() {
    return std::exchange(events, {});
}

class LoggingScene : public Scene {
public:
    ~LoggingScene() override { note("destroyed"); }
    void onEnter() override { Scene::onEnter(), note("enter"); }
    void onExit() override { Scene::onExit(), note("exit"); }
    // onBegan runs before the note is made, so a handler that pops this scene shows whether the
    // scene outlives the call.
    bool onTouch(const TouchEvent& event) override {
        static const char* kPhases[] = {"began", "moved", "ended", "cancelled"};
        if (onBegan && event.phase == Phase::Began) onBegan();
        note(kPhases[static_cast<int>(event.phase)] + std::to_string(event.id));
        position = event.position;
        return true;
    }
    void note(const std::string& what) { events.push_back(getName() + " " + what); }

    std::function<void()> onBegan;
    Vec2 position;
};

class SceneTest : public support::EngineTest {
protected:
    void SetUp() override { openView(); }

    LoggingScene* show(const std::string& name) {
        auto* scene = create<LoggingScene>();
        scene->setName(name);
        director.pushScene(scene);
        step();
        return scene;
    }

    Director& director = Director::shared();
};

TEST_F(SceneTest, AHandlerPopsItsOwnSceneAndGoesOn) {
    // Compared at the end: of the two scenes pushed, only "pads" may still be alive.
    const size_t before = Ref::getLiveCount();
    show("pads");
    show("menu")->onBegan = [&] { director.popScene(); };
    takeEvents();

    press({10, 10});
    // The pop waits for the next step, so the scene has neither left nor been destroyed yet.
    EXPECT_EQ(takeEvents(), Log{"menu began0"});
    step();
    release({10, 10});
    // The finger was still down when its scene went, so it is cancelled. Its later release reaches
    // neither scene.
    EXPECT_EQ(takeEvents(), (Log{"menu cancelled0", "menu exit", "menu destroyed", "pads enter"}));
    EXPECT_EQ(Ref::getLiveCount(), before + 1);

    director.popScene();
    step();
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(SceneTest, ScheduledCallsWaitWhileTheirSceneIsCovered) {
    LoggingScene* scene = show("splash");
    int calls = 0;
    scene->scheduleOnce("wait", 1, [&] { calls += 100; });
    // The same key replaces the first call, which would otherwise add 100.
    scene->scheduleOnce("wait", 1, [&] { ++calls; });
    // Uses 0.6 of the second. The five seconds under the cover do not count, so the call is still
    // 0.4 away afterwards.
    step(0.6f);
    show("cover");
    step(5);
    director.popScene();
    step();
    EXPECT_EQ(calls, 0);
    step(0.4f);
    // Long enough to show a call that wrongly repeats.
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneTest, FrameTimesAddUpExceptForTheBackground) {
    show("lesson");
    float clock = 0;
    const Subscription ticking = Scheduler::shared().scheduleUpdate([&](float seconds) { clock += seconds; });
    step(3);
    press({1, 1});
    takeEvents();

    director.stopAnimation();
    // A finger that lands while the animation is stopped is ignored, and only the earlier one is
    // logged, as cancelled.
    press({1, 1}, 1);
    step(60);
    director.startAnimation();
    // The first frame after the return covers the time away and is not counted, which leaves 3 +
    // 0.5 seconds.
    step(60);
    step(0.5f);
    EXPECT_EQ(clock, 3.5f);
    EXPECT_EQ(takeEvents(), Log{"lesson cancelled0"});
}

TEST_F(SceneTest, QueuedFingersAreDispatchedWithoutAFrame) {
    GLView& view = *director.getGLView();
    view.setDesignResolutionSize(640, 360, ResolutionPolicy::FixedHeight);
    LoggingScene* scene = show("pads");
    takeEvents();
    // Once there is a renderer, SDL meddles with every finger.
    capture();

    std::thread([&] {
        view.postTouch(Phase::Began, 71, {0, 0});
        view.postTouch(Phase::Began, 72, {0, 0});
        view.postTouch(Phase::Ended, 71, {0, 0});
        // Finger 71 has been lifted, so its number 0 is free again and goes to 73, while 72 keeps
        // 1.
        view.postTouch(Phase::Began, 73, {0, 0});
        view.postTouch(Phase::Moved, 72, {320, 180});
    }).join();
    view.waitForInput(1);
    EXPECT_EQ(takeEvents(), (Log{"pads began0", "pads began1", "pads ended0", "pads began0", "pads moved1"}));
    // Half the posted position, as the frame has two pixels for each design unit.
    EXPECT_EQ(scene->position, (Vec2{160, 90}));

    GLView::postClose();
    MainLoop().run();
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(SceneTest, ListenersMayEndOneAnotherWhileTheyRun) {
    EventDispatcher& dispatcher = EventDispatcher::shared();
    Subscription first, second, late;
    first = dispatcher.addCustomListener("beat", [&](const std::any& data) {
        // The listener ends itself and runs on, so its function must survive until it returns. The
        // second must not hear the event under way, and the one added here hears only the next.
        first.reset();
        second.reset();
        late = dispatcher.addCustomListener("beat", [](const std::any&) { events.push_back("late"); });
        events.push_back(std::any_cast<std::string>(data));
    });
    second = dispatcher.addCustomListener("beat", [](const std::any&) { events.push_back("second"); });

    dispatcher.dispatchCustomEvent("beat", std::string("first"));
    // Carries no data: were the first listener still there, its any_cast would throw.
    dispatcher.dispatchCustomEvent("beat");
    dispatcher.removeCustomListeners("beat");
    dispatcher.dispatchCustomEvent("beat");
    EXPECT_EQ(takeEvents(), (Log{"first", "late"}));
}

TEST_F(SceneTest, BackgroundWorkCompletesInOrderOnlyForLivingOwners) {
    const auto engineThread = std::this_thread::get_id();
    const Lifetime staying;
    auto leaving = std::make_unique<Lifetime>();
    // The first function runs on a worker thread and the second back on the engine's, where the
    // guard drops it if its owner has gone.
    const auto enqueue = [&](const Lifetime& owner, std::string name) {
        AsyncTaskPool::shared().enqueue(
            AsyncTaskPool::Queue::IO, [=] { EXPECT_NE(std::this_thread::get_id(), engineThread); },
            owner.guard([=] {
                EXPECT_EQ(std::this_thread::get_id(), engineThread);
                events.push_back(name);
            }));
    };
    enqueue(staying, "kit");
    enqueue(*leaving, "skin");
    enqueue(staying, "track");
    // The owner goes after its work was queued but before completions are awaited, so "skin" must
    // be missing without disturbing the other two.
    leaving.reset();

    ASSERT_TRUE(waitUntil([] { return AsyncTaskPool::shared().isIdle(); }));
    EXPECT_EQ(takeEvents(), (Log{"kit", "track"}));
}

}  // namespace
}  // namespace engine
