// What a player scores, by touching the real drums. At 120 beats a minute a step is hit within 62 ms.

#include "Components/Drums/TBXDrumIds.h"
#include "Scenes/TBXClassScene.h"
#include "support/Drummer.h"
#include "support/Paths.h"

namespace {

using namespace tbx::DrumId;
using support::Drummer;
using Steps = Drummer::Steps;

/// Snare strokes on the beats after the count-in.
Drummer::Lesson quarters(int count) {
    // Beats are half a second apart and the first is at 2 s: quarters(4) has steps at 2, 2.5, 3
    // and 3.5 and lasts 4 s.
    Drummer::Lesson lesson;
    for (int beat = 0; beat < count; ++beat) lesson.steps.push_back({Snare, 2 + 0.5f * beat});
    lesson.duration = 2 + 0.5f * count;
    return lesson;
}

// Works on its own copy, so a caller can shift the same list several times without the shifts
// adding up.
Steps shifted(Steps steps, float seconds) {
    for (auto& step : steps) step.time += seconds;
    return steps;
}

class JudgingTest : public Drummer {
protected:
    // Columns count from 0 in the paths but bars from 1, so mark(1, kKicks) reads
    // "timeGridLoader.col1.bar4". The page number it returns is to be compared with a Result.
    static int mark(int column, int lane) {
        const std::string path =
            "timeGridLoader.col" + std::to_string(column) + ".bar" + std::to_string(lane + 1);
        return find<ui::Component>(path)->getPage("hit");
    }

    static int needle() { return find<ui::Component>("timeGridLoader.needle")->getPage("hit"); }

    static int missMarkers() {
        int shown = 0;
        for (int i = 0; i < 16; ++i)
            shown += find("timeGridLoader.wrongCol" + std::to_string(i))->isVisible();
        return shown;
    }

    // The panel that is up after a run depends on how the run went, and each has its own button
    // for another try. Call it after finish(), when one of them is there; it returns with the
    // count-in over, ready for play().
    void playAgain() {
        choose(find("classManager.endLesson.n25.n1")->isShownOnStage() ? "n1" : "n8");
        countIn();
    }

    // The values are the page numbers of the "hit" controllers and the lanes are bar numbers less
    // one, so the order of both lists matters.
    enum Result { kNone, kHit, kMiss };
    enum Lane { kCymbals, kToms, kSnare, kKicks };
};

TEST_F(JudgingTest, ContinuousRunsScoreHitsLessStrayPresses) {
    // Each of the four steps is worth 25. Shifts of 30 and 40 ms stay within the window, while 100
    // ms falls outside it and loses every step. An extra drum on a beat costs nothing, but one
    // between two beats takes off as much as a hit earns: (4 - 1) / 4 gives 75.
    const Steps exact = quarters(4).steps;
    const struct {
        const char* player;
        Steps hits;
        float score;
    } kCases[] = {
        {"exact", exact, 100},
        {"a little early", shifted(exact, -0.03f), 100},
        {"a little late", shifted(exact, 0.04f), 100},
        {"early", shifted(exact, -0.1f), 0},
        {"late", shifted(exact, 0.1f), 0},
        {"silent", {}, 0},
        {"on the wrong drum", {{Floor, 2}, {Floor, 2.5}, {Floor, 3}, {Floor, 3.5}}, 0},
        {"leaves one out", {{Snare, 2}, {Snare, 3}, {Snare, 3.5}}, 75},
        {"adds a drum on a beat", {{Snare, 2}, {Floor, 2.5}, {Snare, 2.5}, {Snare, 3}, {Snare, 3.5}}, 100},
        {"adds one between beats", {{Snare, 2}, {Floor, 2.25}, {Snare, 2.5}, {Snare, 3}, {Snare, 3.5}}, 75},
    };
    openLessons({quarters(4)}, Judging::Continuous);
    beginPlaying();
    for (const auto& [player, hits, score] : kCases) {
        play(hits);
        EXPECT_FLOAT_EQ(finish(), score) << player;
        playAgain();
    }
}

TEST_F(JudgingTest, APressBeforeTheFirstStepIsAMissAndLeavesThatStepToPlay) {
    openLessons({quarters(4)}, Judging::Continuous);
    beginPlaying();
    // This is 0.3 s ahead of the step at 2, far outside its window, so it shows as a miss without
    // using the step up.
    play({{Snare, 1.7f}});
    EXPECT_EQ(needle(), kMiss);
    EXPECT_EQ(missMarkers(), 1);

    play(quarters(4).steps);
    EXPECT_EQ(needle(), kHit);
    EXPECT_EQ(missMarkers(), 0) << "it has scrolled out";
    // The early press costs nothing in the score, unlike a stray press between two steps.
    EXPECT_FLOAT_EQ(finish(), 100);
}

TEST_F(JudgingTest, EachDrumOfAChordCountsByItself) {
    openLessons({{4, {{Snare, 2}, {Kick1, 2}, {HiHatClosed, 2.25}, {Tom1, 2.25}}}}, Judging::Continuous);
    beginPlaying();
    // The kick comes before the snare although the lesson lists them the other way round: order
    // within a chord is free. The hi-hat is left out, so three drums of four give 75.
    play({{Kick1, 2}, {Snare, 2.02f}, {Tom1, 2.25}});
    EXPECT_EQ((std::vector{mark(0, kSnare), mark(0, kKicks), mark(1, kToms), mark(1, kCymbals)}),
              (std::vector<int>{kHit, kHit, kHit, kNone}));
    EXPECT_FLOAT_EQ(finish(), 75);
}

TEST_F(JudgingTest, EveryChordHasItsWholeWindowHoweverManyCameBefore) {
    // Played a little unevenly, each chord stays open for a few frames.
    constexpr int kChords = 64;
    // The last chord is at 33.5 s and the lesson ends at 34 s.
    Lesson chords{2 + 0.5f * kChords, {}};
    Steps played;
    for (int beat = 0; beat < kChords; ++beat) {
        const float time = 2 + 0.5f * beat;
        chords.steps.insert(chords.steps.end(), {{Kick1, time}, {Snare, time}});
        // Both presses are within the 62 ms, one on each side of the beat, so every chord is half
        // played for 80 ms. A window that shrank or closed early as chords went by would lose
        // snares and bring the score under 100.
        played.insert(played.end(), {{Kick1, time - 0.04f}, {Snare, time + 0.04f}});
    }
    openLessons({chords}, Judging::Continuous);
    beginPlaying();
    play(played);
    EXPECT_FLOAT_EQ(finish(), 100);
}

TEST_F(JudgingTest, WaitingRunsScoreEachIntervalAgainstTheWrittenOne) {
    // The grid stands on each of the three steps for that long before it is hit.
    const struct {
        const char* player;
        // The first wait ends no interval, so even 3 s there leaves the score at 100.
        std::array<float, 3> waits;
        float score;
    } kCases[] = {
        {"exact", {0, 0, 0}, 100},
        {"slow to begin", {3, 0, 0}, 100},
        {"takes one interval twice as long", {0, 0.5f, 0}, 75},
        {"takes both four times as long", {0, 1.5f, 1.5f}, 25},
    };
    // Two intervals of 0.5 s are scored and averaged. One that takes 1 s earns a half, so (0.5 +
    // 1) / 2 gives 75; two that take 2 s earn a quarter each, which gives 25.
    openLessons({quarters(3)}, Judging::Waiting);
    beginPlaying();
    for (const auto& [player, waits, score] : kCases) {
        for (size_t index = 0; index < waits.size(); ++index) {
            // The lesson's clock stands still while the grid waits, so the target is the written
            // time however long the earlier waits were.
            runTo(2 + 0.5 * index);
            advance(waits[index]);
            hit(Snare);
        }
        // Presses fall on whole frames, so the measured intervals are a little off and the score
        // needs some slack.
        EXPECT_NEAR(finish(), score, 1.5) << player;
        playAgain();
    }

    // Half an interval early; the last one then comes half an interval late.
    play({{Snare, 2}, {Snare, 2.25}, {Snare, 3}});
    // Both intervals, 0.25 s and 0.75 s, are 0.25 s away from the written 0.5 s. Each earns 0.5 /
    // (0.5 + 0.25), so being early costs as much as being late.
    EXPECT_NEAR(finish(), 100 * 0.5 / 0.75, 2);
}

TEST_F(JudgingTest, AWaitingRunTakesNoPressMadeBeforeItsFirstColumn) {
    openLessons({quarters(3)}, Judging::Waiting);
    beginPlaying();
    play({{Snare, 1.5f}});
    runTo(2);
    advance(1);
    EXPECT_EQ(state(), State::StaticWait);
    EXPECT_NEAR(clock(), 2, 0.05) << "the first column was passed by a press a half second early";
    EXPECT_EQ(mark(0, kSnare), kNone);

    hit(Snare);
    // A frame has to pass before the press shows on the grid.
    step();
    EXPECT_EQ(mark(0, kSnare), kHit);
    play({{Snare, 2.5f}, {Snare, 3}});
    EXPECT_NEAR(finish(), 100, 1.5);
}

// Of the five written steps only the two snares count: the column at 2.5 goes altogether and the
// one at 3 keeps its snare. The score of 100 shows that the dropped steps are not in the total
// either.
TEST_F(JudgingTest, StepsOnDrumsThatTheKitLacksAreLeftOut) {
    // From a server that lies: pads that no drum answers to, alone in a column and beside a real one.
    openLessons({{4, {{Snare, 2}, {0, 2.5}, {16, 2.5}, {Snare, 3}, {99, 3}}}}, Judging::Waiting);
    beginPlaying();
    play({{Snare, 2}, {Snare, 3}});
    advance(1);
    ASSERT_NE(state(), State::StaticWait) << "the run stands on a column that nobody can play";
    EXPECT_FLOAT_EQ(finish(), 100);
}

TEST_F(JudgingTest, StepsOnDrumsThatTheSkinLacksAreLeftOut) {
    // The assets are swapped before the lesson opens, as its drums are loaded from them. Tom3
    // stands alone in its column and Crash2 shares one with the kick, so an emptied column and a
    // thinned one are both tried.
    setAssets("fairy/tbx", support::buildPath("tests/ui/lessons/SkinClassic/package"));
    openLessons({{4, {{Snare, 2}, {Tom3, 2.5}, {Kick1, 3}, {Crash2, 3}}}}, Judging::Waiting);
    beginPlaying();
    play({{Snare, 2}, {Kick1, 3}});
    advance(1);
    ASSERT_NE(state(), State::StaticWait) << "the run stands on a drum that the skin does not show";
    EXPECT_FLOAT_EQ(finish(), 100);
}

TEST_F(JudgingTest, TheWaitingGridStandsOnAColumnUntilItsDrumsAreHit) {
    openLessons({{4, {{Snare, 2}, {Snare, 2.5}, {Kick1, 2.5}}}}, Judging::Waiting);
    beginPlaying();
    play({{Snare, 2}});
    advance(10);
    ASSERT_EQ(state(), State::StaticWait);
    EXPECT_NEAR(find("timeGridLoader.col1")->getX(), find("timeGridLoader.needle")->getX(), 0.01);

    // The chord stays half played for about 4 s: at 3.9 s the snare still counts, and at 4.1 s the
    // needle turns to a miss.
    hit(Snare);
    advance(3.9f);
    EXPECT_EQ(needle(), kHit) << "the kick may still come";
    advance(0.2f);
    EXPECT_EQ(needle(), kMiss);

    // The snare's hit has lapsed by now, so the kick with a drum that is not in this column
    // neither moves the run on nor leaves a mark.
    hit(Kick1);
    hit(Floor);
    step();
    EXPECT_EQ(state(), State::StaticWait);
    EXPECT_EQ(mark(1, kKicks), kNone);

    // The whole chord has to be played afresh, in either order. It is the last column, so the run
    // goes straight to its finish.
    hit(Kick1);
    hit(Snare);
    step();
    EXPECT_EQ(state(), State::Finishing);
    EXPECT_EQ(mark(1, kKicks), kHit);
}

TEST_F(JudgingTest, ChordsNeverTakeAScoreOver100AndASingleColumnHasOne) {
    // Three drums in two columns: a score that counted drums against columns would come out above
    // 100.
    const Lesson chords{4, {{Snare, 2}, {Snare, 2.5}, {Kick1, 2.5}}};
    openLessons({chords, quarters(1)}, Judging::Waiting);
    beginPlaying();
    play(chords.steps);
    EXPECT_FLOAT_EQ(finish(), 100);

    choose("n2");
    beginPlaying();
    // With one column there is no interval to compare, yet the run must still have a score, and a
    // full one.
    play(quarters(1).steps);
    EXPECT_FLOAT_EQ(finish(), 100);
    EXPECT_FLOAT_EQ(app().getDrumLessonScore(course(), 1), 100);
    EXPECT_FALSE(app().isDrumLessonUnlocked(course(), 2)) << "there is no such lesson";
}

TEST_F(JudgingTest, SeventyUnlocksTheNextLessonAndTheBestScoreSurvivesARestart) {
    Lesson overTrack = quarters(40);
    overTrack.isDynamic = true;
    const auto first = [&](int count) {
        return Steps(overTrack.steps.begin(), overTrack.steps.begin() + count);
    };
    inEarlierRun([&] {
        // A dynamic lesson never waits, whatever the setting.
        openLessons({overTrack, quarters(4)}, Judging::Waiting);
        beginPlaying();
        // 27 of 40 steps make 67.5, just under what unlocks the next lesson.
        play(first(27));
        EXPECT_FLOAT_EQ(finish(), 67.5);
        EXPECT_FALSE(app().isDrumLessonUnlocked(course(), 1));

        playAgain();
        play(first(30));
        // 30 hits less these two strays, both between beats, leave 28 of 40. That is 70 exactly,
        // so the limit itself must be enough to unlock.
        play({{Floor, 17.25}, {Floor, 17.75}});
        EXPECT_EQ(finish(), 70);
        EXPECT_TRUE(app().isDrumLessonUnlocked(course(), 1));

        // A run without a single press scores 0 and must not replace the 70, which is looked up
        // after the restart.
        playAgain();
        EXPECT_EQ(finish(), 0);
    });
    launchToSplash();
    // A course made with no lessons at all still finds the score, so the lookup does not depend on
    // the list of lessons.
    EXPECT_EQ(app().getDrumLessonScore(makeCourse({}), 0), 70);
    EXPECT_TRUE(app().isDrumLessonUnlocked(makeCourse({}), 1));
}

/// By the course's id.
class ShippedCourseTest : public Drummer, public testing::WithParamInterface<std::string> {
protected:
    void dismissHint() {
        advance(0.3f);
        tap("modalInformation.btnContinue");
    }

    // Stops before the count-in, with the listen run over and both hints gone, so that the test
    // can call beginPlaying() just as it does for a course from the menu. The parameter must be
    // the id of one of the first-open packs, because the result of the search is used directly.
    void openFirstGuide() {
        launchAt(
            [] {
                const auto packs = app().getDatabase()->getFirstOpenLessons();
                return scenes().goToLessonsScene(
                    *std::ranges::find(packs, GetParam(), &tbx::DrumClass::getId), 0, true);
            },
            optionsFor(Judging::Continuous));
        waitForLesson();
        dismissHint();
        beginListening();
        runUntil(State::Idle);
        dismissHint();
    }
};

TEST_P(ShippedCourseTest, EveryLessonCanBePlayedTo100) {
    GetParam().starts_with("first-") ? openFirstGuide() : openShippedCourse(GetParam());
    // A copy, so the loop keeps its steps even if the course is given another list while it is
    // being played.
    const std::vector<Lesson> all = course()->getClasses();
    ASSERT_GE(all.size(), 5u);
    for (size_t index = 0; index < all.size(); ++index) {
        beginPlaying();
        // A backing player exists for the dynamic lessons and for no others.
        EXPECT_EQ(lessons().getPlayer() != nullptr, all[index].isDynamic) << "lesson " << index;
        play(all[index].steps);
        EXPECT_EQ(finish(), 100) << "lesson " << index;
        // Also pressed after the last lesson, where it brings up the end of the course that is
        // checked below.
        choose("n2");
    }
    EXPECT_TRUE(find("classManager.endClass")->isShownOnStage());
    EXPECT_EQ(app().getNumberOfLessonsCompleted(course()), std::ssize(all));
}

INSTANTIATE_TEST_SUITE_P(, ShippedCourseTest,
                         testing::Values("first-rock", "first-pop", "course-first-beats",
                                         "course-rock-groove", "course-funk-pocket", "course-swing",
                                         "course-double-kick"));

}  // namespace
