/*
 * Drives the menu of one course as a user would, from opening it to leaving it or finishing a
 * lesson. A test first decides what can be fetched, then opens the course, waits for its list and
 * taps, and `screens()` shows which screens are stacked afterwards. Files come from the demo
 * service, from the test's own server, or from nowhere. Deliveries marked as held arrive only on
 * `release()`, which lets a test place an arrival after something the user did.
 */
#include <algorithm>

#include "Components/Drums/TBXDrumIds.h"
#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Manager/TBXSkinsManager.h"
#include "brenlib/Misc/BVJson.h"
#include "lessons/CourseTest.h"

namespace {

constexpr char kLessons[] = "componentListClass.list";

class CourseMenuTest : public CourseTest {
protected:
    /// Over the side menu, as a tap on its card does.
    void openCourse(const std::string& id, Texts options, const std::function<void()>& prepare = {}) {
        launchAt([] { return scenes().goToMenuScene(0); }, std::move(options));
        // Runs when the app is up, so the database can be used, but before the course screen is
        // built, so the screen opens on the prepared scores.
        if (prepare) prepare();
        scenes().goToMenuLessonsScene(pack(id));
        step();
    }

    void waitForLessons() {
        // The list is filled only once the lessons are there, so tests wait here before they ask
        // for a row. A failure ends this helper, not the test.
        ASSERT_TRUE(waitUntil([] { return find<ui::List>(kLessons)->getItemCount() > 0; }));
    }

    /// Opens the first lesson of a course whose kit is not on the device.
    void openFunkLesson() {
        // Just the list of lessons is served here. What happens next depends on whether the test
        // has also served the kit's sounds and the package.
        serve(lessonsOf(kFunkPocket));
        openCourse(kFunkPocket, ownServer());
        waitForLessons();
        tap(row(kLessons, 0));
    }
};

TEST_F(CourseMenuTest, LessonsShowTheirScoresAndOnlyUnlockedOnesOpen) {
    openCourse(kFirstBeats, {"--demo-service"}, [] {
        // Lesson numbers passed to the app count from 0. The score is cut, not rounded, to 91%,
        // and 55 is too low to pass, so one lesson of eight counts.
        app().scoreDrumLesson(pack(kFirstBeats), 0, 91.7f);
        app().scoreDrumLesson(pack(kFirstBeats), 1, 55);
        app().unlockDrumLesson(pack(kFirstBeats), 2);
    });
    waitForLessons();
    advance(0.5f);
    screenshot("course-menu-scores");
    EXPECT_EQ(find("componentCategory.titleNameClass")->getText(), "First Beats");
    EXPECT_EQ(find("componentCategory.titleStage")->getText(), "1 of 8 lessons passed");
    EXPECT_EQ(row(kLessons, 0)->getChild("subTitle")->getText(), "Best: 91%");
    EXPECT_TRUE(row(kLessons, 0)->getChild("passed")->isShown());
    EXPECT_FALSE(row(kLessons, 1)->getChild("passed")->isShown());
    EXPECT_EQ(row(kLessons, 2)->getText(), "Lesson 3");
    EXPECT_EQ(row(kLessons, 2)->getPage("check"), 0);
    EXPECT_TRUE(waitForSound());

    // The fourth lesson is still locked, so the tap changes nothing.
    tap(row(kLessons, 3));
    EXPECT_EQ(screens(), "Menu MenuLessons");
    tap(row(kLessons, 2));
    EXPECT_EQ(screens(), "Menu MenuLessons ScreenLessons");
    waitForLesson();
    // The preview heard in the menu must have ended by the time the lesson is ready.
    EXPECT_FALSE(isSounding());
    beginPlaying();
    play(course()->getClasses().at(2).steps);
    EXPECT_GT(finish(), 90);
    // Passing the third lesson opens the fourth, which was locked above.
    EXPECT_TRUE(app().isDrumLessonUnlocked(pack(kFirstBeats), 3));
    pressBack();
    // Back from a lesson leads past the course menu straight to the main menu.
    EXPECT_EQ(screens(), "Menu");
}

TEST_F(CourseMenuTest, ALongCourseOpensAtItsFirstLessonNotYetPassed) {
    openCourse(kFirstBeats, {}, [] {
        // Blank lessons, with the announced number set to match. With the lessons already present,
        // the list fills although no service is given.
        pack(kFirstBeats)->setClasses(std::vector<Lesson>(30));
        pack(kFirstBeats)->setNumberOfClasses(30);
        passLessons(pack(kFirstBeats), 24);
    });
    waitForLessons();
    // Lessons 0 to 23 are passed, and the list is not scrolled by the test, so the course itself
    // has to open here.
    ASSERT_TRUE(row(kLessons, 24));
    EXPECT_EQ(row(kLessons, 24)->getText(), "Lesson 25");
    tap(row(kLessons, 24));
    // Analytics gets the number counted from 0, while the row's label counts from 1.
    EXPECT_EQ(reported("opened_lesson", "lesson_number"), Texts{"24"});
}

TEST_F(CourseMenuTest, ThePreviewLoopsAtTheMusicVolumeUntilTheCourseIsLeft) {
    serve(lessonsOf(kFirstBeats));
    serve(previewOf(kFirstBeats));
    openCourse(kFirstBeats, ownServer(), [] { app().saveMusicVolume(0.5f); });
    waitForLessons();
    const auto file = support::Sound::read(pack(kFirstBeats)->getPreview()->getFilePath());
    const auto length = static_cast<float>(file.seconds());
    ASSERT_TRUE(waitForSound());
    // Plays the preview through once, so the sound measured next can only come from a repeat. Its
    // peak is half that of the file, as the music volume is 0.5.
    advanceWithAudio(length);
    EXPECT_NEAR(advanceWithAudio(length).peak(), file.peak() / 2, 0.03f);
    tap("btnBackCategory");
    EXPECT_EQ(screens(), "Menu");
    EXPECT_FALSE(isSounding());

    // Now that both are on the device, there is nothing to wait for.
    scenes().goToMenuLessonsScene(pack(kFirstBeats));
    step();
    EXPECT_EQ(find<ui::List>(kLessons)->getItemCount(), 8);
    EXPECT_TRUE(waitForSound());
    tap("btnSettings");
    EXPECT_EQ(screens(), "Menu MenuLessons MenuSettings");
    EXPECT_FALSE(isSounding());
}

TEST_F(CourseMenuTest, FreestyleOpensThePadsOnTheKitOfTheCourse) {
    openCourse(kFunkPocket, {"--demo-service"});
    waitForLessons();
    tap("componentCategory.btnFreestile");
    EXPECT_EQ(screens(), "Menu ScreenPads");
    // The kit may be selected some time after the screen has opened, hence the wait.
    EXPECT_TRUE(waitUntil([] { return app().getSelectedKitId() == kFunkKit; }));
}

TEST_F(CourseMenuTest, ACourseWhoseLessonsCannotBeFetchedSaysSoAndClosesWhenTheUserHasSeenIt) {
    openCourse(kFirstBeats, {});
    ASSERT_TRUE(waitUntil([] { return covers<tbx::InternetComponent>().size() == 1; }));
    // A second's worth of frames shows that the message stays and the course does not close by
    // itself before the tap.
    for (int frame = 0; frame < 60; ++frame) step();
    screenshot("course-offline");
    EXPECT_TRUE(covers<tbx::Load>().empty());
    EXPECT_EQ(screens(), "Menu MenuLessons");
    tap(covers<tbx::InternetComponent>().front()->getChild("n1"));
    EXPECT_TRUE(waitUntil([] { return screens() == "Menu"; }));
}

TEST_F(CourseMenuTest, LessonsThatArriveAfterTheUserLeftReachNobody) {
    serve(lessonsOf(kFirstBeats), Delivery::Held);
    serve(lessonsOf(kRockGroove), Delivery::Held);
    openCourse(kFirstBeats, ownServer());
    // Leaves while the first course's lessons are still held back, so they arrive when another
    // course is on screen.
    pressBack();
    EXPECT_EQ(screens(), "Menu");
    step();
    scenes().goToMenuLessonsScene(pack(kRockGroove));
    step();
    server().release();
    waitForLessons();
    EXPECT_EQ(screens(), "Menu MenuLessons");
}

TEST_F(CourseMenuTest, ALessonWaitsForItsKitAndPackageAndIgnoresTheBackKeyMeanwhile) {
    serve(soundsOf(kFunkKit), Delivery::Held);
    serve(packageOf(kFunkPocket));
    openFunkLesson();
    // The sounds are still held, so the lesson is loading and must stay open.
    pressBack();
    EXPECT_EQ(screens(), "Menu MenuLessons ScreenLessons");
    server().release();
    waitForLesson();
    EXPECT_EQ(app().getSelectedKitId(), kFunkKit);
    EXPECT_TRUE(pack(kFunkPocket)->isDownloaded());
    EXPECT_FALSE(find("skipButton")->isShown());
}

TEST_F(CourseMenuTest, ALessonWaitsForTheSkinThatStandsInForOneThatCannotBeHad) {
    // Neither the chosen skin nor the default one is on the device, and the chosen one cannot be fetched.
    const std::string standIn = "/public/skins/skin-ocean/package.zip";
    const Lesson lesson{.duration = 4, .steps = {{tbx::DrumId::Snare, 2}, {tbx::DrumId::Kick1, 3}}};
    const auto openLesson = [&] {
        serve("/api/fetch");
        server().serve("/public/skins/skin-pads/package.zip", {.status = 404});
        Texts options = ownServer();
        options.insert(options.end(), {"--remote", "default_skin=skin-ocean"});
        launchAt(
            [&] {
                app().updateKits();
                EXPECT_TRUE(waitUntil([] { return app().getDatabase()->getSkin("skin-ocean"); }, 0));
                tbx::SkinsManager::shared()->saveSelectedSkin("skin-pads");
                return scenes().goToLessonsScene(makeCourse({lesson}), 0, false);
            },
            options);
        ASSERT_TRUE(waitUntil([&] {
            return std::ranges::any_of(server().requests(),
                                       [&](const auto& sent) { return sent.target == standIn; });
        }));
        // The samples too, which would otherwise come after whatever the skins do.
        finishBackgroundWork();
        advance(0.5f);
    };

    inEarlierRun([&] {
        // A stand-in that cannot be had either leaves nothing to play on, and the user is told.
        server().serve(standIn, {.status = 404});
        openLesson();
        ASSERT_TRUE(waitUntil([] { return covers<tbx::InternetComponent>().size() == 1; }));
        tap(covers<tbx::InternetComponent>().front()->getChild("n1"));
        EXPECT_TRUE(waitUntil([] { return screens() == "Menu"; }));
    });

    serve(standIn, Delivery::Held);
    openLesson();
    EXPECT_EQ(screens(), "ScreenLessons") << "the lesson gave up before its drums came";
    server().release();
    waitForLesson();
    beginPlaying();
    play(lesson.steps);
    EXPECT_FLOAT_EQ(finish(), 100);
}

TEST_F(CourseMenuTest, ACatalogThatArrivesWhileTheCourseIsOpenDoesNotCostTheUserTheLesson) {
    serve("/api/fetch", Delivery::Held);
    serve(lessonsOf(kFirstBeats));
    serve(packageOf(kFirstBeats));
    openCourse(kFirstBeats, ownServer());
    waitForLessons();
    server().release();
    // This course is not in the seed, so finding it proves that the new catalog has been taken in
    // while the list is open.
    ASSERT_TRUE(waitUntil([] { return pack("course-swing"); }));
    tap(row(kLessons, 0));
    waitForLesson();
    EXPECT_EQ(screens(), "Menu MenuLessons ScreenLessons");
}

TEST_F(CourseMenuTest, ALessonWithoutItsKitOrItsPackageSaysSoAndClosesToTheMenu) {
    // Each round serves one of the two files the lesson needs and leaves the other out.
    for (const std::string& onlyFile : {packageOf(kFunkPocket), soundsOf(kFunkKit)}) {
        inEarlierRun([&] {
            serve(onlyFile);
            openFunkLesson();
            ASSERT_TRUE(waitUntil([] { return covers<tbx::InternetComponent>().size() == 1; })) << onlyFile;
            EXPECT_TRUE(covers<tbx::Load>().empty());
            EXPECT_EQ(screens(), "Menu MenuLessons ScreenLessons");
            tap(covers<tbx::InternetComponent>().front()->getChild("n1"));
            EXPECT_TRUE(waitUntil([] { return screens() == "Menu"; })) << onlyFile;
            // This holds in the first round too, where the package itself was served but the kit's
            // sounds were not.
            EXPECT_FALSE(pack(kFunkPocket)->isDownloaded());
        });
    }
}

TEST_F(CourseMenuTest, ACourseCountsTheLessonsItHoldsNotThoseItAnnounces) {
    BVJson::Document lessons;
    ASSERT_TRUE(BVJson::parseFile(support::buildPath("catalog" + lessonsOf(kFirstBeats)), lessons));
    auto& held = lessons["classes"];
    // Keeps the first three lessons and leaves the rest of the document alone, so what the course
    // holds differs from what the catalog announces.
    held.Erase(held.Begin() + 3, held.End());
    server().serve(lessonsOf(kFirstBeats), {.body = BVJson::toString(lessons)});
    serve(packageOf(kFirstBeats));
    serve(previewOf(kFirstBeats));
    // Two passed lessons also unlock the third, which the test goes on to play.
    openCourse(kFirstBeats, ownServer(), [] { passLessons(pack(kFirstBeats), 2); });
    waitForLessons();
    EXPECT_EQ(find<ui::List>(kLessons)->getItemCount(), 3) << "eight are announced";
    EXPECT_EQ(find("componentCategory.titleStage")->getText(), "2 of 3 lessons passed");

    tap(row(kLessons, 2));
    waitForLesson();
    beginPlaying();
    play(course()->getClasses().at(2).steps);
    EXPECT_GT(finish(), 90);
    // Index 3 would be a fourth lesson. Unlocking by the announced eight would let progress run
    // past the end of the course.
    EXPECT_FALSE(app().isDrumLessonUnlocked(pack(kFirstBeats), 3)) << "there is no such lesson";
    EXPECT_EQ(find(std::string(kEndLesson) + ".n26")->getText(), "Lesson 3/3 passed");

    // A catalog that comes meanwhile announces eight again, and carries no lessons.
    serve("/api/fetch");
    app().updateKits();
    ASSERT_TRUE(waitUntil([] { return pack("course-swing"); }));
    // The fresh catalog must not put the number back to eight, or the course just finished would
    // count as unfinished.
    EXPECT_EQ(pack(kFirstBeats)->getNumberOfClasses(), 3);

    choose("n2");
    EXPECT_TRUE(find(kEndClass)->isShownOnStage());
    EXPECT_EQ(find(std::string(kEndClass) + ".n29.n16.title")->getText(), "3/3");
    auto* offered = find<ui::List>(kNextCourses);
    const int last = offered->getItemCount() - 1;
    // The list is scrolled to the row before it is read, as the last one may lie out of view.
    offered->scrollToItem(last);
    EXPECT_EQ(offered->getRow(last)->getText(), "First Beats") << "a finished course comes last";
    EXPECT_EQ(app().getNumberOfLessonsCompleted(pack(kFirstBeats)), 3);
}

}  // namespace
