// The runs of a lesson as they are seen and heard: the grid, the rings, the count-in, pausing and leaving.

#include <cmath>

#include "Components/Classes/TBXMetronomeComponent.h"
#include "Components/Classes/TBXTimeGridComponent.h"
#include "Components/Drums/TBXDrumIds.h"
#include "Events/TBXEvents.h"
#include "Manager/TBXClassDrumPool.h"
#include "brenlib/Audio/BVPlayer.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "support/Drummer.h"
#include "support/Paths.h"
#include "ui/Package.h"

namespace {

using namespace tbx::DrumId;
using support::Drummer;
using support::Sound;
using Lesson = Drummer::Lesson;

/// At 120 beats a minute.
constexpr float kPixelsPerSecond = 500;
// Where a note's middle stands at the moment of its step. A step half a second away is therefore
// at 248 + 250 = 498.
constexpr float kNeedleX = 248;
/// Of the grid's canvas, and the half of a note that shows before its middle does.
constexpr float kGridWidth = 1016 + 13;

const Lesson kGroove{4, {{Kick1, 2}, {Snare, 2.5}, {Kick1, 3}, {Snare, 3.5}}};

/// More columns than the grid has, going round the four lanes.
Lesson sixteenths() {
    // Five pads in turn over four lanes, the snare twice. Notes are 62.5 pixels apart, so only
    // about a dozen of the 64 fit to the right of the needle and columns have to be used again.
    constexpr std::array kPads = {HiHatClosed, Tom1, Snare, Kick1, Snare};
    Lesson lesson{.duration = 10, .steps = {}};
    for (int i = 0; i < 64; ++i) lesson.steps.push_back({kPads[i % kPads.size()], 2 + 0.125f * i});
    return lesson;
}

class RunTest : public Drummer {
protected:
    static tbx::TimeGridComponent* grid() { return find<tbx::TimeGridComponent>("timeGridLoader"); }
    static tbx::MetronomeComponent* metronome() { return find<tbx::MetronomeComponent>("metronome"); }
    static bool showing(const std::string& path) { return find(path)->isShownOnStage(); }

    // A ring that has faded to nothing may still be a child of its drum, so only those with some
    // alpha are counted.
    static std::vector<ui::Component*> rings(int pad) {
        std::vector<ui::Component*> pinned;
        for (ui::Object* child : drum(pad)->getChildren()) {
            auto* ring = dynamic_cast<tbx::ClassDrumComponent*>(child);
            if (ring && ring->getAlpha() > 0) pinned.push_back(ring);
        }
        return pinned;
    }

    /// Each step that is to come within the grid's width has its note in the right place.
    static void expectGridToShow(const Lesson& lesson) {
        for (int index = 0; index < std::ssize(lesson.steps); ++index) {
            const double x = kNeedleX + (lesson.steps[index].time - clock()) * kPixelsPerSecond;
            // Notes closer to the needle than 40 pixels, or 0.08 s, are passed over because they
            // are already being judged, and those beyond the right edge because they need not have
            // a column yet.
            if (x <= kNeedleX + 40 || x > kGridWidth) continue;
            // The index of a step is used as that of its column, so this fits only lessons without
            // chords.
            ASSERT_NEAR(grid()->getAt(index)->getX(), x, 0.5) << "step " << index << " at " << clock();
        }
    }

    // Panels slide or fade in, and a tap during that time could miss the button.
    void tapWhenSettled(const std::string& path) {
        advance(0.3f);
        tap(path);
    }
};

TEST_F(RunTest, AListenRunPlaysTheStepsItselfAndThenOffersToPlay) {
    openLessons({kGroove}, Judging::Waiting);
    screenshot("lesson-tap-to-start");
    tap("classManager.background");
    advance(0.5f);
    screenshot("lesson-listen");
    beginListening();
    // The ticks of the metronome would spoil the silence that is checked below.
    tap("metronome");
    advanceWithAudio(1);
    // The press comes before the first step at 2 s, and the 0.9 s after it must stay silent: the
    // player's own drums are mute in a listen run.
    hit(Snare);
    EXPECT_TRUE(advanceWithAudio(0.9f).isSilent()) << "only the engine may play now";
    const double start = clock();
    const Sound sound = advanceWithAudio(0.3f);
    // Turns the first audible sample into seconds on the lesson's clock. It must fall on the first
    // step to within two and a half frames.
    EXPECT_NEAR(start + 1.0 * sound.firstSound() / sound.sampleRate, 2, 2.5 * kFrame);
    screenshot("lesson-listening");

    runUntil(State::Idle);
    EXPECT_TRUE(showing("classManager.n25"));
    EXPECT_FALSE(showing("n15"));
    EXPECT_EQ(app().getDrumLessonScore(course(), 0), app().kLockedScore) << "listening earns nothing";
    advance(0.3f);
    screenshot("lesson-listen-or-play");

    tap("classManager.n25.n2");
    countIn(3);
    advance(0.2f);
    EXPECT_EQ(find("classManager.count")->getText(), "3");
    EXPECT_EQ(state(), State::CountingDown);
    screenshot("lesson-count-in");
}

TEST_F(RunTest, RingsFillTowardsTheirStepAndGoWithIt) {
    openLessons({kGroove}, Judging::Continuous);
    beginPlaying();
    EXPECT_EQ(rings(Kick1).size(), 1u);
    runTo(2.5 - 0.67);
    ASSERT_EQ(rings(Snare).size(), 1u);
    EXPECT_NEAR(rings(Snare)[0]->getChild("body.fill")->getScale().x, 0.525, 0.02);
    // The steps at 2 and 3 are both near enough, so one drum carries two rings at the same time.
    EXPECT_EQ(rings(Kick1).size(), 2u);

    play(kGroove.steps);
    finish();
    EXPECT_TRUE(rings(Snare).empty() && rings(Kick1).empty());
}

TEST_F(RunTest, SixteenthNotesScrollInWithoutAGapAndBeatLinesKeepToTheBeats) {
    const Lesson lesson = sixteenths();
    openLessons({lesson}, Judging::Continuous);
    beginPlaying();
    // Ten steps take the run to 3.125 s. Two strays follow, so that the picture has hits and
    // misses in it; nothing is played after that.
    play({lesson.steps.begin(), lesson.steps.begin() + 10});
    play({{Floor, 3.2f}, {Floor, 3.3f}});
    advance(0.1f);
    screenshot("lesson-playing");
    while (clock() < 9) {
        step();
        // An ASSERT in a helper only leaves the helper. Without this wrapper the loop would go on
        // and report the same gap at each frame.
        ASSERT_NO_FATAL_FAILURE(expectGridToShow(lesson));
    }
    for (int line = 0; line < 16; ++line) {
        const float x = grid()->getChild("line" + std::to_string(line))->getX();
        // Adding the distance scrolled puts a line back where it started, which must be a multiple
        // of 250 pixels, one beat. std::remainder gives the signed distance to the nearest
        // multiple, so a line slightly short of one passes as well.
        EXPECT_NEAR(std::remainder(x + clock() * kPixelsPerSecond, 250), 0, 0.5);
        EXPECT_GT(x, 38);
    }
}

TEST_F(RunTest, ALongFrameNeverStallsAListenRunOrAContinuousOne) {
    const Lesson lesson = sixteenths();
    openLessons({lesson}, Judging::Continuous);
    int marked = 0;
    // Declared after the counter that its listener writes to, so the listener is gone before the
    // counter is.
    TokenHolder events;
    events.listen<tbx::Event::Hit>([&](const auto&) { ++marked; });
    tap("classManager.background");
    beginListening();
    // The two frames cover 5.1 s between them, with many steps in each. Every step must still be
    // marked, and once only, to make 64.
    step(2.1f);
    step(3);
    runUntil(State::Idle);
    EXPECT_EQ(marked, 64);

    tapWhenSettled("classManager.n25.n2");
    countIn();
    runTo(3.9);
    // Jumps from 3.9 s to about 6.44 s in one frame, over more columns than are visible at a time.
    // The few short frames after it let the grid settle before its notes are compared.
    step(2.54f);
    advance(3 * kFrame);
    expectGridToShow(lesson);
    // Step 40 is at 7 s, so the last 24 can all still be hit: 24 of 64 make 37.5.
    play({lesson.steps.begin() + 40, lesson.steps.end()});
    EXPECT_FLOAT_EQ(finish(), 100.0f * 24 / 64);
}

TEST_F(RunTest, AWaitingRunStopsOnTheColumnThatALongFrameWouldJump) {
    openLessons({kGroove}, Judging::Waiting);
    beginPlaying();
    for (int index = 0; index < 4; ++index) {
        // Five seconds would carry the clock past all four columns, yet the run has to stop on
        // each in turn, with the note exactly at the needle.
        step(5);
        step();
        ASSERT_EQ(state(), State::StaticWait);
        EXPECT_NEAR(grid()->getAt(index)->getX(), kNeedleX, 0.01);
        hit(kGroove.steps[index].pad);
    }
    // The run is complete, but the long frames stretched its intervals, which costs it the pass.
    EXPECT_LT(finish(), 70);
}

TEST_F(RunTest, PausingDiscardsTheRunAndGoingBackCountsInAgain) {
    openLessons({kGroove}, Judging::Continuous);
    beginPlaying();
    play({{Kick1, 2}, {Snare, 2.5}, {Floor, 2.75}});
    tap("pauseButton");
    const double paused = clock();
    advance(2);
    EXPECT_EQ(clock(), paused);
    screenshot("lesson-paused");

    tap("pauseComponent.n19.n76");
    EXPECT_FALSE(showing("timeGridLoader.wrongCol15"));
    countIn();
    play({{Kick1, 3}, {Snare, 3.5}});
    // Only the two hits after the count-in are there, 2 of 4. Had the first two been kept, the
    // score would be higher.
    EXPECT_FLOAT_EQ(finish(), 50);
}

TEST_F(RunTest, PausingDuringAnAnimationLeavesNothingOfItBehind) {
    openLessons({kGroove}, Judging::Continuous);
    // The pause comes while the start is still being animated. Whatever that animation was to
    // begin must not happen in the 3 s behind the panel.
    tap("classManager.background");
    tap("pauseButton");
    advance(3);
    EXPECT_EQ(state(), State::Idle) << "the listen run began behind the pause panel";

    tap("pauseComponent.n19.n76");
    // This time the pause comes in the middle of the count-in, and its number must not remain when
    // the lesson starts again with the listen run.
    countIn(2);
    tap("pauseButton");
    tapWhenSettled("pauseComponent.n19.n77");
    EXPECT_FALSE(showing("classManager.count"));
    beginListening();
    runUntil(State::Idle);
    tapWhenSettled("classManager.n25.btnBackMenu");
    advance(0.3f);
    screenshot("lesson-leave");
    tap("modalInformation.btnCancel");
    EXPECT_EQ(state(), State::Idle) << "not before the question has gone";
    // The choice to play was made before the question came up. Cancelling it lets the count-in
    // start by itself once the question has closed.
    countIn();
    EXPECT_FALSE(showing("classManager.n25"));
}

TEST_F(RunTest, ATrackStartsWithTheCountInAndAMissingOneLeavesItsLessonPlayable) {
    Lesson withTrack = kGroove;
    withTrack.isDynamic = true;
    const Lesson withoutTrack{3, {{Tom1, 2}, {Floor, 2.25}}, true};
    launchAt([&] {
        tbx::DrumClass* course = makeCourse({kGroove, withTrack, withoutTrack});
        // Only the lesson at index 1 gets a track, and before the scene opens, so the player finds
        // it. The lesson at index 2 is marked dynamic too but has no file.
        writeFile(app().getPathResolver()->getLessonTrackPath(course, 1, false),
                  readFile(support::buildPath("catalog/public/classes/course-swing/preview.ogg")));
        return scenes().goToLessonsScene(course, 1, false);
    });
    waitForLesson();
    tap("classManager.background");
    advance(0.5f);
    screenshot("lesson-show-time");
    runUntil(State::CountingDown);
    ASSERT_TRUE(lessons().getPlayer());
    EXPECT_FALSE(lessons().getPlayer()->isPlaying());

    // Beats still to come are dropped, so the single beat given by hand is what sets the track
    // going.
    metronome()->pauseBeat(0, 0);
    metronome()->beat();
    step(0.3f);
    EXPECT_TRUE(lessons().getPlayer()->isPlaying());
    // The 0.3 s of that frame passed before the track sounded. Counting them would put the notes
    // ahead of the music for the whole lesson.
    EXPECT_EQ(clock(), 0) << "the long frame came before the track";
    countIn(3);
    finish();
    EXPECT_FALSE(lessons().getPlayer()->isPlaying());

    choose("n8");
    countIn();
    play(withTrack.steps);
    finish();
    choose("n2");
    countIn();
    EXPECT_FALSE(lessons().getPlayer()) << "the last lesson's track is no backing for this one";
    play(withoutTrack.steps);
    // Without a track the lesson runs on its own clock and can still be played in full.
    EXPECT_EQ(finish(), 100);
}

TEST_F(RunTest, TheFirstGuideExplainsItsFirstLessonAndCanBeSkipped) {
    launchAt(
        [] { return scenes().goToLessonsScene(app().getDatabase()->getFirstOpenLessons()[0], 0, true); });
    waitForLesson();
    screenshot("guide-listen");
    tap("modalInformation.btnContinue");
    beginListening();
    advance(2);
    screenshot("guide-listening");
    tap("skipButton");
    // Declining to skip brings the hint back and the listen run starts over, so the guide goes on
    // from where it can be understood.
    tapWhenSettled("modalInformation.btnCancel");
    advance(0.3f);
    tapWhenSettled("modalInformation.btnContinue");
    beginListening();
    // Ends the listen run early and goes on to the hint about playing.
    tap("n15");
    advance(0.3f);
    screenshot("guide-play");
    tap("modalInformation.btnContinue");
    countIn();

    tap("skipButton");
    tapWhenSettled("modalInformation.btnOut");
    EXPECT_EQ(screens(), "ScreenPads");
    // Skipping counts as having finished the guide, so the next start does not show it again.
    EXPECT_FALSE(app().shouldShowFirstGuide());
}

TEST_F(RunTest, ACourseThatCannotBePlayedClosesToTheMenu) {
    const struct {
        const char* fault;
        std::vector<Lesson> lessons;
        int index;
        float bpm;
    } kCases[] = {
        {"no steps", {{4, {}}}, 0, 120},
        {"no such lesson", {kGroove}, 1, 120},
        {"no tempo", {kGroove}, 0, 0},
        {"a negative tempo", {kGroove}, 0, -90},
        {"an endless step", {{4, {{Snare, INFINITY}}}}, 0, 120},
    };
    // Lesson 1 of this course is empty, so the fault is met by going on from a good lesson and not
    // by opening the course.
    openLessons({kGroove, {4, {}}}, Judging::Continuous);
    beginPlaying();
    play(kGroove.steps);
    finish();
    choose("n2");
    EXPECT_EQ(screens(), "Menu") << "the next lesson has no steps";

    for (const auto& [fault, lessons, index, bpm] : kCases) {
        // The scene is made even for a course that cannot be played, and closes itself to the menu
        // afterwards; hence the wait.
        ASSERT_TRUE(scenes().goToLessonsScene(makeCourse(lessons, bpm), index, false));
        EXPECT_TRUE(waitUntil([] { return screens() == "Menu"; })) << fault;
        step();
    }
}

TEST_F(RunTest, ACatalogThatArrivesDuringACourseDoesNotEndIt) {
    openLessons({kGroove, kGroove}, Judging::Continuous);
    beginPlaying();
    // Empties the list in the middle of a run. Both the current lesson and the next must come from
    // what the scene took when it opened.
    course()->setClasses({});
    play(kGroove.steps);
    finish();
    choose("n2");
    beginListening();
    EXPECT_EQ(state(), State::Listening);
}

TEST_F(RunTest, TheMetronomeAccentsEachBarAndItsBeatsEndWithIt) {
    openLessons({kGroove}, Judging::Continuous);
    // Until both sounds are loaded a beat would be silent, and its loudness would say nothing.
    ASSERT_TRUE(waitUntil([] {
        return BVSoundController::shared()->isLoaded("metronome_tick") &&
               BVSoundController::shared()->isLoaded("metronome_one_tick");
    }));
    engine::RefPtr widget = ui::Package::create<tbx::MetronomeComponent>("ScreenClasses", "Metronome");
    int beats = 0;
    widget->setOnBeat([&] { ++beats; });
    widget->setEnabled(true);
    widget->beat();
    widget->play();
    // Drops the beat and the start just asked for, so a full second must pass without a call.
    widget->pauseBeat(0, 0);
    advanceWithAudio(1);
    EXPECT_EQ(beats, 0) << "a beat from before the restart";

    const auto listenToBeat = [&] {
        widget->beat();
        return advanceWithAudio(1).rms();
    };
    // The first beat after the restart is an accent and gives the loudness for the rest: within 2
    // percent of it is "A", anything else "t". Beats 5 and 9 match it, which makes bars of four.
    const float accent = listenToBeat();
    std::string heard;
    for (int i = 0; i < 8; ++i) heard += std::abs(listenToBeat() / accent - 1) < 0.02 ? 'A' : 't';
    EXPECT_EQ(heard, "tttAtttA");
    widget->setEnabled(false);
    EXPECT_EQ(listenToBeat(), 0);
    // One for the accent, eight in the loop and one while disabled: a disabled metronome is silent
    // but keeps counting.
    EXPECT_EQ(beats, 10);

    // The calls for these two beats are still to come when the widget is released, and must go
    // with it.
    widget->beat();
    widget->beat();
    widget.reset();
    step();
    EXPECT_EQ(beats, 10);
}

TEST_F(RunTest, TheRingPoolRefillsOnlyTheKindThatRanOut) {
    const std::string circle = "ui://GlobalComponents/componentTimeCircle";
    const std::string rim = circle + "Subtract";
    openLessons({kGroove}, Judging::Continuous);

    tbx::ClassDrumPool pool;
    pool.getComponent(rim);
    for (int i = 0; i < 6; ++i) pool.getComponent(circle);
    tbx::ClassDrumComponent* seventh = pool.getComponent(circle);
    // The seventh circle finds the pool empty, so it is filled again and one is taken, which
    // leaves 5. The other kind has given out one and still has 2: the refill did not touch it.
    EXPECT_EQ(pool.findCorrectPool(circle)->size(), 5u);
    EXPECT_EQ(pool.findCorrectPool(rim)->size(), 2u);
    pool.returnComponent(seventh);
    // A returned ring is the next to be handed out, ahead of the five that were waiting.
    EXPECT_EQ(pool.getComponent(circle), seventh);
    EXPECT_FALSE(pool.getComponent("ui://GlobalComponents/Button"));
    // A kind that starts with none has nothing to hand out, and the caller gets null.
    EXPECT_FALSE(tbx::ClassDrumPool(9, 0, 0).getComponent(rim));
}

}  // namespace
