/*
 * Drives the app's first run from the choice of a style to the screen it leaves the player on,
 * with remote options, screen sizes and languages varied through launch options. The tests tap
 * views by path, wait for scenes or lessons, and play a lesson's own steps back at it. A run has
 * to be begun before playWell is called, and playWell leaves it finished, so that the caller goes
 * on from the panel with the result. What the app remembers between launches is checked by
 * wrapping the earlier launches in inEarlierRun.
 */
#include "Scenes/TBXMenuLessonsScene.h"
#include "brenlib/Audio/BVPlayer.h"
#include "lessons/CourseTest.h"
#include "ui/Button.h"
#include "ui/Loader.h"

namespace {

class FirstGuideTest : public CourseTest {
protected:
    // The scene is asked for inside a callback, so the app picks it when launchAt calls back, not
    // while the arguments are being put together.
    void launchFirstScene(Texts options) {
        launchAt([] { return app().getInitialScene(); }, std::move(options));
    }

    // The tap goes to the middle of the view and not to a named button, so the waits on either
    // side matter: they let the hint arrive first and go before the next input.
    void dismissHint() {
        advance(0.5f);
        tap(centerOf(runningScene()->getView()));
        advance(0.5f);
    }

    void playWell(int lesson) {
        play(course()->getClasses().at(lesson).steps);
        EXPECT_GT(finish(), 90) << "lesson " << lesson;
    }
};

struct Screen {
    const char* size;
    const char* language;
};

class NewUserTest : public FirstGuideTest, public testing::WithParamInterface<Screen> {
protected:
    // The size goes into the file name, so that the three runs do not write over each other's
    // pictures.
    void look(const std::string& name) { screenshot(name + "-" + GetParam().size); }
};

// Each size comes with a language of its own, which covers three of each in three runs instead of
// nine. The size alone names the test, so no two entries may share one.
INSTANTIATE_TEST_SUITE_P(Screens, NewUserTest,
                         testing::Values(Screen{"1280x720", "en"}, Screen{"2400x1080", "pt"},
                                         Screen{"1024x768", "es"}),
                         [](const auto& test) { return std::string(test.param.size); });

TEST_P(NewUserTest, PicksAStyleFinishesItAndGoesOnToADownloadedCourse) {
    launchToSplash({"--demo-service", "--size", GetParam().size, "--language", GetParam().language});
    ASSERT_TRUE(waitForScene("tbx::GdprScreenScene"));
    tap("btnAccept");
    ASSERT_TRUE(waitForScene("tbx::ClassesScene"));
    EXPECT_EQ(screens(), "ScreenLessons");
    advance(1);
    look("welcome");
    EXPECT_TRUE(row("listCategory", 0)->getChild<ui::Loader>("icon")->hasContent());
    tap(row("listCategory", 0));
    advance(0.5f);
    look("welcome-chosen");
    tap("btnNext");
    waitForLesson();
    ASSERT_EQ(course()->getName(), "Rock");

    // The guide's first lesson has a hint before its listen run and another after it; the count-in
    // comes only once both are gone.
    dismissHint();
    beginListening();
    runUntil(State::Idle);
    dismissHint();
    countIn();
    playWell(0);
    advance(2.5f);
    look("lesson-passed");
    for (int lesson = 1; lesson < course()->getNumberOfClasses(); ++lesson) {
        choose("n2");
        beginPlaying();
        playWell(lesson);
    }
    choose("n2");

    // Starting on the last lesson shows whose backing track plays.
    tbx::DrumClass* next = pack(kRockGroove);
    // One fewer than the number of lessons is passed, so the course opens on its last lesson and
    // not on its first.
    passLessons(next, next->getNumberOfClasses() - 1);
    ASSERT_TRUE(waitUntil([&] { return next->getPreview(); }));
    advance(0.5f);
    look("course-complete");
    EXPECT_TRUE(find<ui::Loader>(kEndClass + std::string(".n29.imgLoader.imgLoader"))->hasContent());
    EXPECT_EQ(find(kEndClass + std::string(".n29.n16.title"))->getText(), "5/5");
    tap(kEndClass + std::string(".n36.n42"));
    waitForLesson();
    ASSERT_EQ(course(), next);
    EXPECT_TRUE(next->isDownloaded());
    EXPECT_FALSE(app().shouldShowFirstGuide());

    dismissHint();
    ASSERT_TRUE(lessons().getPlayer());
    const std::string track = app().getPathResolver()->getLessonTrackPath(next, 1, false);
    // The track is recognised by its length: the player's must be within 10 ms of the file's,
    // which is read separately.
    EXPECT_NEAR(lessons().getPlayer()->getLengthInSeconds(), support::Sound::read(track).seconds(), 0.01);

    tap("pauseButton");
    advance(0.5f);
    tap("pauseComponent.n19.n78");
    EXPECT_EQ(screens(), "Menu");
    scenes().goToMenuLessonsScene(pack(kFunkPocket));
    ASSERT_TRUE(
        waitUntil([] { return runningScene<tbx::MenuLessonsScene>() && row("componentListClass.list", 0); }));
    advance(0.5f);
    look("course-menu");
}

TEST_F(FirstGuideTest, OneStyleAtMostIsChosenAndTheBackKeyLeadsNowhere) {
    launchFirstScene({});
    advance(1);
    // The row is looked up again at each call, so no pointer is kept across taps that may rebuild
    // the list.
    const auto chosen = [](int index) {
        return dynamic_cast<ui::Button*>(row("listCategory", index))->isSelected();
    };
    EXPECT_FALSE(find("btnNext")->isShown());
    tap(row("listCategory", 0));
    // The second tap on the same row takes the choice back, and the button for going on must then
    // stay hidden.
    tap(row("listCategory", 0));
    EXPECT_FALSE(chosen(0));
    EXPECT_FALSE(find("btnNext")->isShown());
    pressBack();
    EXPECT_EQ(screens(), "ScreenLessons");

    tap(row("listCategory", 0));
    tap(row("listCategory", 1));
    EXPECT_FALSE(chosen(0));
    EXPECT_TRUE(chosen(1));
    tap("btnNext");
    waitForLesson();
    EXPECT_EQ(course()->getName(), "Pop");
    EXPECT_TRUE(find("skipButton")->isShown());
    // The position counts from 0 and is reported as text. The single entry shows that the taps on
    // row 0 reported nothing.
    EXPECT_EQ(reported("walkthrough_category_selected", "position"), Texts{"1"});
}

TEST_F(FirstGuideTest, TheRemoteConfigurationCanChooseTheStyleAndHideTheSkipButton) {
    launchFirstScene({"--remote", "first_open_default_category=Pop", "--remote",
                      "first_open_show_skip_tutorial_button=false"});
    waitForLesson();
    EXPECT_EQ(course()->getName(), "Pop");
    EXPECT_FALSE(find("skipButton")->isShown());
}

TEST_F(FirstGuideTest, AfterTheGuideTheAppStartsOnTheSceneOfItsMode) {
    inEarlierRun([&] {
        launchFirstScene({"--remote", "first_open_mode=class"});
        EXPECT_EQ(screens(), "ScreenLessons");
        runningScene<tbx::ClassesScene>()->endFirstGuide();
        EXPECT_EQ(screens(), "Menu");
    });
    // Only the exact lower-case word leads to the menu here; with a capital letter it lands on the
    // pads, as "guide" does.
    for (const auto& [mode, screen] :
         {std::pair{"class", "Menu"}, {"Class", "ScreenPads"}, {"guide", "ScreenPads"}}) {
        inEarlierRun([&, mode = mode, screen = screen] {
            launchFirstScene({"--remote", std::string("first_open_mode=") + mode});
            EXPECT_EQ(screens(), screen) << mode;
        });
    }
}

TEST_F(FirstGuideTest, AStyleThatCannotBeUnpackedEndsTheGuideOnThePads) {
    // Has to come before the launch, because with a default style the guide opens that style
    // without waiting for a tap.
    setAsset("initial/fo/ROCK.zip", "not an archive");
    launchFirstScene({"--remote", "first_open_default_category=Rock"});
    ASSERT_TRUE(waitForScene("tbx::ScreenPadsScene"));
    EXPECT_EQ(screens(), "ScreenPads");
    // The failed guide counts as done, so a later start does not run into the same archive again.
    EXPECT_FALSE(app().shouldShowFirstGuide());
}

}  // namespace
