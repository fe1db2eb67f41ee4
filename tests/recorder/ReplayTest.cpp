/*
 * Records touches on a small practice scene, has them saved, plays them back and checks that the
 * same things happen again. The scene's handlers append to one static list, which the tests
 * compare with what they expect. For a replay, the fixture stores a test document, launches with
 * the action RUN and swaps in the scene that the document's first event waits for. Frames are then
 * stepped until the finish event sets a flag. The later tests cover failed saves, missing tests
 * and launches with --replay, whose outcome is read from the journal.
 */
#include <gmock/gmock.h>

#include "RecorderTest.h"
#include "brenlib/Recorder/BVTest.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "support/Paths.h"
#include "support/TestServer.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Slider.h"

namespace {

using brenlib::TestEventType;
using engine::Director;
using engine::Vec2;
using Phase = engine::TouchEvent::Phase;
using testing::ElementsAre;

}  // namespace

/// Has one of everything that can be touched, and notes what was.
class PracticeScene : public BVBaseScene {
public:
    // Static, so that the second scene pushed by btnNext adds to the same list as the first.
    static inline std::vector<std::string> happened;

    static PracticeScene* create() {
        auto params = std::make_unique<BVBaseSceneParams>();
        params->packageName = "Practice";
        return engine::create<PracticeScene>(std::move(params));
    }

    bool init(std::unique_ptr<BVBaseSceneParams> params) override {
        if (!BVBaseScene::init(std::move(params))) return false;
        for (const std::string drum : {"kick", "snare"}) {
            _view->getChild("SkinContainer." + drum)
                ->addListener(ui::EventType::TouchBegin, [drum](ui::Event& touch) {
                    happened.push_back(drum);
                    touch.stopPropagation();
                });
        }
        auto* songs = _view->getChild<ui::List>("songs");
        songs->setVirtual();
        // A virtual list calls this again when it reuses a row for another item. The session test
        // expects a single "star 13" and no star of an earlier index, so the listener added here
        // has to take the place of the row's previous one.
        songs->setItemRenderer([](int index, ui::Object* row) {
            const auto star = [index](ui::Event&) { happened.push_back("star " + std::to_string(index)); };
            dynamic_cast<ui::Component&>(*row).getChild("btnStar")->addClickListener(star, 1);
        });
        songs->addListener(ui::EventType::ItemClick, [](ui::Event& click) {
            happened.push_back("song " + std::to_string(click.itemIndex));
        });
        songs->setItemCount(100);
        bindClickListener("btnPopup", [this](ui::Event&) { showPopup(); });
        // The scene pushed is of the same class, which is why a recorded session waits for the tag
        // PracticeScene a second time after this button.
        bindClickListener("btnNext", [](ui::Event&) {
            happened.push_back("next");
            Director::shared().pushScene(create());
        });
        return true;
    }

private:
    // The popup's button has the same name as the scene's own btnNext. Both are recorded under
    // that path, so a replay has to find the popup's button while the popup is open and the
    // scene's button once it has gone.
    void showPopup() {
        auto* popup = ui::Package::create<ui::Component>("Practice", "Popup");
        _root->addChild(popup);
        popup->setSize(_root->getSize());
        popup->getChild("btnNext")->addClickListener([popup](ui::Event&) {
            happened.push_back("popup");
            popup->removeFromParent();
        });
    }
};

namespace {

class ReplayTest : public RecorderTest {
protected:
    struct Touch {
        Phase phase;
        Vec2 pixel;
        float time;
    };

    ReplayTest() { setAssets("fairy", support::buildPath("tests/ui/recorder/Practice/package")); }

    // The clock moves before the frame runs, so a touch reported during the frame is stamped with
    // the time at the frame's end.
    void step(float seconds = kFrame) override {
        _now += seconds;
        RecorderTest::step(seconds);
    }

    static void openPractice() { Director::shared().replaceScene(PracticeScene::create()); }

    /// Launches with `document` as the test to run, and returns as the practice scene comes.
    void replay(const std::string& steps) {
        // The steps are appended right after the first event, so a non-empty string has to begin
        // with a comma. The file must be in place before the launch that loads it.
        writeFile(storedTestPath(),
                  R"({"events": [{"type": "WAIT_TAG", "tag": "PracticeScene"})" + steps + "]}");
        startStoredReplay({"--demo-service"});
    }

    // Expects the test to be stored already. The step of no length lets the new scene come in
    // without using up time, and the clock is zeroed after it, so that times in the tests count
    // from the scene's arrival.
    void startStoredReplay(std::vector<std::string> options) {
        configure("RUN");
        launch(std::move(options));
        // The maker's splash holds until the test has been loaded.
        ASSERT_TRUE(waitForScene("tbx::SplashScreenScene"));
        openPractice();
        step(0);
        _now = 0;
    }

    /// Takes the place of the dot.
    void watchTouches() {
        // A tap leaves two entries, Began and Ended. A drag adds a Moved entry for each position
        // between them.
        for (const Phase phase : {Phase::Began, Phase::Moved, Phase::Ended}) {
            Director::shared().getGLView()->setRawTouchCallback(phase, [this, phase](int, float x, float y) {
                _touches.push_back({phase, {x, y}, _now});
            });
        }
    }

    bool finishes() {
        return waitUntil([this] { return _finished; });
    }

    float _now = 0;
    std::vector<Touch> _touches;
    bool _finished = false;
    // Subscribed while the fixture is built, before any launch, so that even a replay with no
    // events, which ends almost at once, is noticed.
    engine::Subscription _finish = engine::EventDispatcher::shared().addCustomListener(
        brenlib::kFinishTestEvent, [this](const std::any&) { _finished = true; });
};

// The recording and the replay are both held against this list. As the match is exact, nothing
// noted during the earlier run may still be in the list when the replay is checked.
TEST_F(ReplayTest, ASessionIsRecordedSavedAndReplayedOnAnotherScreen) {
    const auto session = ElementsAre("snare", "kick", "snare", "popup", "song 12", "star 13", "next", "kick");
    setToken(kToken);
    inEarlierRun([&] {
        configure("REC");
        launch({"--demo-service", "--size", "1024x768"});
        openPractice();
        advance(0.5f);
        tap("SkinContainer.snare");
        advance(0.8f);
        // The foot stays down for longer than the hand.
        press(centerOf("SkinContainer.kick"), 1);
        advance(0.2f);
        tap("SkinContainer.snare");
        // Kick went down before the second snare and comes up after it. It must still be stored
        // ahead of that snare, with a duration of about 0.2 seconds, so events are ordered by when
        // a touch begins.
        release(centerOf("SkinContainer.kick"), 1);
        tap("btnPopup");
        // The popup's button is hit here, as the entry "popup" shows.
        tap(centerOf(runningScene()->getGRoot()));
        // So far that the row under the finger is reused for another item.
        auto* songs = find<ui::List>("songs");
        const Vec2 row = centerOf(songs->getRow(1));
        drag(row, row - Vec2{0, 600}, 1);
        advance(3);
        tap(songs->getRow(12));
        tap(dynamic_cast<ui::Component&>(*songs->getRow(13)).getChild("btnStar"));
        tap("btnNext");
        advance(0.3f);
        tap("SkinContainer.kick");
        // The slider has no listener in the scene, so this drag leaves no entry in the list. After
        // the replay, the slider's value is what proves it.
        drag(centerOf("volume"), centerOf("volume") + Vec2{400, 0});
        EXPECT_THAT(PracticeScene::happened, session);
        // Going to the background is what sets off the save, and the file appears some time later.
        enterBackground();
        ASSERT_TRUE(waitFor([&] { return files().isFileExist(storedTestPath()); }));
        EXPECT_FALSE(journal().mentions(kToken));
    });

    brenlib::BVTest stored;
    stored.parse(parsed(readFile(storedTestPath())));
    std::vector<std::string> steps;
    // Condenses each event to one text. A tap on the star of row 13 has the component path
    // "songs", the list index 13 and the inner path "btnStar", which gives "songs[13]btnStar". A
    // wait has only its tag.
    for (const auto& event : stored.getEvents()) {
        const brenlib::TouchInfo& info = event.getInfo();
        const std::string row = "[" + std::to_string(info.listItemIndex) + "]" + info.listItemComponentPath;
        steps.push_back((info.type == TestEventType::TouchMove ? "drag " : "") + info.tag +
                        info.componentPath + (info.listTouch ? row : ""));
    }
    ASSERT_THAT(steps, ElementsAre("PracticeScene", "SkinContainer.snare", "SkinContainer.kick",
                                   "SkinContainer.snare", "btnPopup", "btnNext", "drag songs[1]", "songs[12]",
                                   "songs[13]btnStar", "btnNext", "PracticeScene", "SkinContainer.kick",
                                   "drag volume"));
    // Times count from the event before: kick, at index 2, began 0.8 seconds after the first
    // snare. The kick at index 11 is timed from the arrival of the second scene.
    EXPECT_NEAR(stored.getEvents()[2].getInfo().time, 0.8f, 2 * kFrame);
    EXPECT_NEAR(stored.getEvents()[2].getInfo().duration, 0.2f, 2 * kFrame);
    EXPECT_NEAR(stored.getEvents()[11].getInfo().time, 0.3f, 2 * kFrame);

    // The screen differs in size and shape from the recorded 1024x768, so positions stored as
    // plain pixels would miss their targets.
    startStoredReplay({"--demo-service", "--size", "2400x1080"});
    ASSERT_TRUE(finishes());
    EXPECT_THAT(PracticeScene::happened, session);
    EXPECT_EQ(find<ui::Slider>("volume")->getValue(), 100);
    EXPECT_FALSE(Director::shared().hasEnded());
}

TEST_F(ReplayTest, StepsKeepTheirPaceWithoutDrift) {
    std::string steps;
    for (int i = 0; i < 40; ++i) {
        steps +=
            R"(, {"type": "TOUCH", "time": 0.25, "duration": 0.1, "component_path": "SkinContainer.snare"})";
    }
    replay(steps);
    watchTouches();
    ASSERT_TRUE(finishes());
    // Forty taps give 80 entries, and entry 78 is the beginning of the last one. It is due at 40 ×
    // 0.25 = 10 seconds, because a step's time runs from the beginning of the one before. Adding
    // the durations as well would make it 13.9. If each step came just a quarter of a frame late,
    // the last would be 10 frames behind, beyond the 4 allowed.
    ASSERT_EQ(_touches.size(), 80u);
    EXPECT_NEAR(_touches[78].time, 10, 4 * kFrame);
    EXPECT_NEAR(_now - _touches[78].time, 2.35f, 3 * kFrame);
}

TEST_F(ReplayTest, ADragEasesToItsEndAndOneOfNoDurationJumpsThere) {
    replay(
        R"(, {"type": "TOUCH_MOVE", "time": 0.1, "duration": 0.5, "deltaX": 50, "component_path": "volume"},
                {"type": "TOUCH_MOVE", "time": 1, "deltaX": -100, "component_path": "volume"})");
    watchTouches();
    // The second drag is due at 0.1 + 1 = 1.1 seconds, so only the first has run when this
    // returns.
    advance(1);
    const Vec2 centre = centerOf("volume");
    EXPECT_EQ(_touches.front().pixel, centre);
    // Entry 15 is halfway, at 25 of 50 pixels. At an even pace entry 3 would be at 5, so a limit
    // of 2 shows the slow start.
    EXPECT_LT(_touches[3].pixel.x, centre.x + 2);
    EXPECT_NEAR(_touches[15].pixel.x, centre.x + 25, 0.01f);
    EXPECT_EQ(_touches.back().pixel, centre + Vec2(50, 0));
    _touches.clear();
    ASSERT_TRUE(finishes());
    ASSERT_EQ(_touches.size(), 3u);
    EXPECT_EQ(_touches[1].pixel, centre - Vec2(100, 0));
}

TEST_F(ReplayTest, WhatCannotBeUnderstoodOrFoundDoesNotStopTheReplay) {
    // The unknown type, the bare number and the event without a type are skipped; a touch made
    // from either btnNext event would have added "next". The missing path and row 900 of a list of
    // 100 find no target. The last event proves that the replay got past them all.
    replay(R"(, {"type": "PINCH", "component_path": "btnNext"}, 5, {"component_path": "btnNext"},
                {"type": "TOUCH", "component_path": "nothing.here"},
                {"type": "TOUCH", "component_path": "songs", "list_touch": true, "list_item_index": 900},
                {"type": "TOUCH", "component_path": "songs", "list_touch": true, "list_item_index": 60})");
    ASSERT_TRUE(finishes());
    EXPECT_THAT(PracticeScene::happened, ElementsAre("song 60"));
}

TEST_F(ReplayTest, OnlyTheLatestTouchHasADot) {
    replay(R"(, {"type": "TOUCH", "time": 0.1, "component_path": "btnPopup"},
                {"type": "TOUCH", "time": 0.1, "component_path": "volume"})");
    ASSERT_TRUE(finishes());
    // Taken after the finish event, so the last touch's dot must still be on the screen by then.
    const engine::Image picture = capture();
    const auto hasDot = [&](Vec2 point) {
        return picture.at(point.x, point.y) == engine::Color{255, 0, 255};
    };
    EXPECT_TRUE(hasDot(centerOf("volume")));
    EXPECT_FALSE(hasDot(centerOf("btnPopup")));
}

TEST_F(ReplayTest, AFailedSaveIsTriedAgainAndAGoodOneIsTheLast) {
    support::TestServer server;
    server.serve("/api/demo/7", {.body = "thanks"});
    configure("REC");
    launch({"--service", server.address()});
    const auto leaveAndReturn = [&] {
        enterBackground();
        engine::HttpClient::waitForPosts(std::chrono::minutes(1));
        enterForeground();
        // Answers arrive in order, so the save's has been heard once a later one has.
        bool answered = false;
        auto* request = engine::create<engine::HttpRequest>();
        request->url = "http://content.localhost/";
        request->onResponse = [&](auto&, auto&) { answered = true; };
        engine::HttpClient::shared().send(request);
        // The callback writes to a local variable, so this wait must end before the lambda
        // returns.
        EXPECT_TRUE(waitUntil([&] { return answered; }, 0));
        return std::ranges::count(server.requests(), "POST", &support::TestServer::Request::method);
    };
    // The body "thanks" is not JSON and counts as a failed save, so the second visit to the
    // background posts again. The answer "{}" is accepted, and the third visit leaves the count at
    // 2.
    EXPECT_EQ(leaveAndReturn(), 1);
    server.serve("/api/demo/7", {.body = "{}"});
    EXPECT_EQ(leaveAndReturn(), 2);
    EXPECT_EQ(leaveAndReturn(), 2);
}

TEST_F(ReplayTest, AnUnknownActionIsAnOrdinaryStart) {
    support::TestServer server;
    // Actions are matched by case: "rec" is not "REC". The project and scenario are still set, so
    // a recording or replay would have asked for /api/demo/7.
    configure("rec");
    launch({"--service", server.address()});
    ASSERT_TRUE(waitForScene("tbx::SplashScreenScene"));
    enterBackground();
    engine::HttpClient::waitForPosts(std::chrono::minutes(1));
    for (const auto& request : server.requests()) EXPECT_NE(request.target, "/api/demo/7");
}

// No test is stored here, so loading fails. Unlike a launch with --replay, a configured RUN then
// leaves the app running.
TEST_F(ReplayTest, StartUpGoesOnWhenTheTestCannotBeLoaded) {
    configure("RUN");
    launch({"--demo-service"});
    EXPECT_TRUE(waitForScene("tbx::SplashScreenScene"));
    EXPECT_FALSE(Director::shared().hasEnded());
}

TEST_F(ReplayTest, ATestLoopLaunchOverridesTheConfigurationAndEndsTheApp) {
    // The option wins over both the action REC and scenario 1, while the project name still comes
    // from the configuration. A document without events finishes at once and counts as a success.
    configure("REC", 1);
    writeFile(storedTestPath(), "{}");
    launch({"--demo-service", "--replay", "7"});
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(Director::shared().hasEnded());
    EXPECT_THAT(journal().names("test_lab"), ElementsAre("finish"));
}

TEST_F(ReplayTest, ATestLoopLaunchFailsOnlyWhenASceneThatItWaitsForNeverComes) {
    configure("NONE");
    writeFile(storedTestPath(), R"({"events": [{"type": "WAIT_TAG", "tag": "PracticeScene"},
        {"type": "TOUCH", "time": 100, "component_path": "volume"}, {"type": "WAIT_TAG", "tag": "Nowhere"}]})");
    launch({"--demo-service", "--replay", "7"});
    ASSERT_TRUE(waitForScene("tbx::SplashScreenScene"));
    openPractice();
    // The touch is due after 100 of these 150 seconds, so the long pause before it does not count
    // as a failure. The wait for Nowhere has then lasted about 50 seconds and has not yet been
    // given up; that happens in the loop below.
    for (int second = 0; second < 150; ++second) step(1);
    EXPECT_FALSE(Director::shared().hasEnded());
    ASSERT_TRUE(waitUntil([] { return Director::shared().hasEnded(); }, 1));
    EXPECT_THAT(journal().names("test_lab"), ElementsAre("fail"));
}

}  // namespace
