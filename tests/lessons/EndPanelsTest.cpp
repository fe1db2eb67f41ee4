/*
 * Tests the two panels that follow playing: one counts up or down to the lesson's score, the other
 * offers further courses. Both are reached through the lesson screen that `open()` prepares, and
 * are shown directly with chosen values, so most tests need not play a lesson first. Time is
 * advanced by exact amounts, because taps are meant to be ignored while a panel is still counting
 * or coming in, and the sound is listened to along the way.
 */
#include "Components/Classes/TBXEndClassComponent.h"
#include "Components/Classes/TBXEndLessonComponent.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "lessons/CourseTest.h"

namespace {

class EndPanelsTest : public CourseTest {
protected:
    /// On the lesson screen, before the first tap.
    void open(Texts options = {}) {
        const Lesson lesson{.duration = 4, .steps = {{13, 2}, {13, 3}}};
        launchAt([&] { return scenes().goToLessonsScene(makeCourse({lesson}), 0, false); },
                 std::move(options));
        waitForLesson();
        // The tests listen for the counting sound from the first moment, so it has to be loaded
        // before a panel is shown.
        ASSERT_TRUE(waitUntil([] { return BVSoundController::shared()->isLoaded("percent_count"); }));
    }

    static tbx::EndLessonComponent* endLesson() { return find<tbx::EndLessonComponent>(kEndLesson); }
    static std::string percent() { return endLesson()->getChild("n24.percentLabel")->getText(); }

    /// Shows the panel, and lets it come in.
    void finishCourse(tbx::DrumClass* finished) {
        find<tbx::EndClassComponent>(kEndClass)->show(finished);
        advanceWithAudio(2);
    }

    static Texts offeredCourses() {
        Texts names;
        auto* list = find<ui::List>(kNextCourses);
        for (int index = 0; index < list->getItemCount(); ++index) {
            // Each row is brought into view before its text is read.
            list->scrollToItem(index);
            names.push_back(list->getRow(index)->getText());
        }
        return names;
    }
};

TEST_F(EndPanelsTest, TheScoreIsCountedBeforeAButtonAnswers) {
    struct Case {
        float accuracy;
        bool firstGuide;
        float seconds;
        std::string from, to, heading, repeatButton;
    };
    open();
    int repeats = 0;
    endLesson()->setRepeatLessonCallback([&] { ++repeats; });
    // A pass counts up from 0% and a fail down from 100%. The times fit 0.02 s a percent with a
    // minimum of 0.8 s: 84 steps take 1.68 s, 60 take 1.2 s, and the 31 steps down to 69% would
    // take only 0.62 s.
    for (const Case& c : {Case{84.9f, false, 1.68f, "0%", "84%", "Lesson 3/10 passed", "n1"},
                          Case{40, false, 1.2f, "100%", "40%", "Lesson 3/10", "n8"},
                          Case{69.9f, true, 0.8f, "100%", "69%", "Lesson 3/10", "n9"}}) {
        SCOPED_TRACE(c.accuracy);
        // 69.9 is a fail and is shown as 69%: the score is cut, never rounded up to the pass mark.
        const bool failed = c.accuracy < 70;
        repeats = 0;
        endLesson()->setAnimationParams({3, 10, c.accuracy, failed, c.firstGuide});
        endLesson()->show();
        EXPECT_EQ(percent(), c.from);
        EXPECT_EQ(endLesson()->getChild(failed ? "n19" : "n26")->getText(), c.heading);

        // Stops a tenth of a second before the count ends, so the tap that follows must go
        // unanswered.
        EXPECT_FALSE(advanceWithAudio(c.seconds - 0.1f).isSilent());
        tap(endLesson()->getChild("n25." + c.repeatButton));
        EXPECT_EQ(repeats, 0);
        // Carries the clock 0.05 s past the end of the count, after which the same button works.
        advance(0.15f);
        EXPECT_EQ(percent(), c.to);
        tap(endLesson()->getChild("n25." + c.repeatButton));
        EXPECT_EQ(repeats, 1);
        advance(0.5f);
        screenshot("score-" + c.repeatButton);
        endLesson()->hide();
    }
}

TEST_F(EndPanelsTest, LeavingDuringTheCountEndsItAndItsSound) {
    open();
    endLesson()->setAnimationParams({1, 1, 100, false, false});
    endLesson()->show();
    EXPECT_FALSE(advanceWithAudio(0.3f).isSilent());
    // Leaves 0.3 s into the count, which from 0 to 100% is far from over.
    tap(endLesson()->getChild("n17"));
    EXPECT_EQ(screens(), "Menu");
    advanceWithAudio(0.2f);
    // After 0.2 s for fading out, two seconds of silence cover all the time the count would still
    // have run.
    EXPECT_TRUE(advanceWithAudio(2).isSilent());
}

TEST_F(EndPanelsTest, CoursesAreOfferedByDifficultyAndProgress) {
    open({"--demo-service"});
    app().updateKits();
    ASSERT_TRUE(waitUntil([] { return pack("course-swing"); }));
    // One course finished and one begun: the finished one must come last whatever the difficulty,
    // and the begun one stays behind Swing & Shuffle in each list.
    passLessons(pack(kFirstBeats), pack(kFirstBeats)->getNumberOfClasses());
    passLessons(pack(kFunkPocket), 2);

    using Difficulty = tbx::DrumClass::Difficulty;
    const std::pair<Difficulty, Texts> cases[] = {
        {Difficulty::Beginner,
         {"Rock Groove", "Swing & Shuffle", "Funk Pocket", "Double Kick", "First Beats"}},
        {Difficulty::Intermediate,
         {"Swing & Shuffle", "Funk Pocket", "Double Kick", "Rock Groove", "First Beats"}},
        {Difficulty::Expert,
         {"Double Kick", "Swing & Shuffle", "Funk Pocket", "Rock Groove", "First Beats"}}};
    for (const auto& [difficulty, order] : cases) {
        // The difficulty of the course just played decides the order, so the same panel is shown
        // again with another value.
        course()->setDifficulty(difficulty);
        find<tbx::EndClassComponent>(kEndClass)->show(course());
        EXPECT_EQ(offeredCourses(), order);
    }
}

TEST_F(EndPanelsTest, ATapPreviewsACourseAndASecondOneStartsItOnItsOwnKit) {
    open({"--demo-service"});
    // Holds a reference of its own, as the lesson screen moves on to another course later in the
    // test.
    const engine::RefPtr<tbx::DrumClass> finished = course();
    passLessons(pack(kFunkPocket), 2);
    find<tbx::EndClassComponent>(kEndClass)->show(finished);
    advanceWithAudio(1.2f);
    // After 1.2 s the panel is still coming in, so this tap must not select anything. At 1.8 s the
    // suggested course is selected without a tap.
    tap(row(kNextCourses, 0));
    EXPECT_FALSE(pack(kFirstBeats)->isSelected());
    advanceWithAudio(0.6f);
    EXPECT_TRUE(pack(kRockGroove)->isSelected());

    tap(row(kNextCourses, 2));
    EXPECT_FALSE(pack(kRockGroove)->isSelected());
    ASSERT_TRUE(waitUntil([] { return pack(kFunkPocket)->getPreview(); }));
    // Silences the sound effects, so that what is heard next is the preview.
    BVSoundController::shared()->stopAll();
    EXPECT_TRUE(isSounding());

    tap(row(kNextCourses, 2));
    waitForLesson();
    EXPECT_EQ(course(), pack(kFunkPocket));
    EXPECT_EQ(app().getSelectedKitId(), kFunkKit);
    EXPECT_FALSE(isSounding());
    beginPlaying();
    // Two lessons of this course were passed beforehand, so it opens at the third, index 2.
    play(course()->getClasses().at(2).steps);
    EXPECT_GT(finish(), 90);
    EXPECT_EQ(endLesson()->getChild("n26")->getText(), "Lesson 3/7 passed");
}

TEST_F(EndPanelsTest, TheSecondTimeRoundTheSuggestedCourseIsAgainOnlyPreviewed) {
    open({"--demo-service"});
    finishCourse(course());
    // The suggested course is already selected when the panel is in, so a single tap starts it.
    tap(row(kNextCourses, 1));
    waitForLesson();
    ASSERT_EQ(course(), pack(kRockGroove));

    // The panel is shown a second time, and the selection left from the first must not be taken
    // for a tap that starts the course.
    finishCourse(pack(kFirstBeats));
    EXPECT_TRUE(find(kEndClass)->isShownOnStage());
    EXPECT_TRUE(pack(kRockGroove)->isSelected());
    tap(kEndClass + std::string(".n39"));
    step();
    EXPECT_EQ(screens(), "Menu");
    // Leaving the panel has to clear the selection, as the course object outlives the screen.
    EXPECT_FALSE(pack(kRockGroove)->isSelected());
}

TEST_F(EndPanelsTest, APreviewThatArrivesAfterThePickStaysSilent) {
    serve(lessonsOf(kRockGroove));
    serve(packageOf(kRockGroove));
    serve(previewOf(kRockGroove), Delivery::Held);
    open(ownServer());
    finishCourse(course());
    tap(row(kNextCourses, 1));
    waitForLesson();
    // The preview is let through only when the lesson has begun, where playing it would sound over
    // the drums.
    server().release();
    ASSERT_TRUE(waitUntil([] { return pack(kRockGroove)->getPreview(); }));
    EXPECT_FALSE(isSounding());
}

TEST_F(EndPanelsTest, OfflineAPickedCourseLeadsToTheMenu) {
    open();
    finishCourse(course());
    tap(row(kNextCourses, 1));
    // Without a service the picked course cannot be fetched, and the user ends up in the menu
    // instead of waiting on the panel.
    EXPECT_TRUE(waitForScene("tbx::MenuScene"));
}

}  // namespace
