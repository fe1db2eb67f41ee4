/*
 * Plays lessons as a user would: it launches into a course, waits until the lesson has loaded,
 * gives the count-in beats by hand and hits drums at times on the lesson clock. The open functions
 * come first, then beginPlaying, play and finish. The score arrives through the event listener
 * that waitForLesson sets up, and finish reads it from there. A wait that fails throws and so ends
 * the test.
 */
#include "support/Drummer.h"

#include <stdexcept>

#include "Components/Classes/TBXMetronomeComponent.h"
#include "Components/Drums/TBXDrumIds.h"
#include "Events/TBXEvents.h"
#include "Scenes/TBXClassScene.h"
#include "support/Drums.h"

namespace support {
namespace {

constexpr int kMostFrames = 10 * 60 * 60;

// Throws because the helpers that return values could not use a fatal assertion, which needs a
// void function.
void require(bool condition, const char* failure) {
    if (!condition) throw std::runtime_error(failure);
}

}  // namespace

std::vector<std::string> Drummer::optionsFor(Judging judging) {
    return {"--remote",
            std::string("static_mode_continuous=") + (judging == Judging::Continuous ? "true" : "false")};
}

tbx::DrumClass* Drummer::makeCourse(std::vector<Lesson> lessons, float bpm) {
    tbx::DrumClass* course = tbx::DrumClass::create();
    course->setId("rudiments");
    course->setName("Rudiments");
    course->setBpm(bpm);
    course->setIsDownloaded(true);
    // Has to come before the move below, which leaves the vector without a dependable size.
    course->setNumberOfClasses(static_cast<int>(lessons.size()));
    course->setClasses(std::move(lessons));
    return course;
}

void Drummer::openLessons(std::vector<Lesson> lessons, Judging judging) {
    launchAt([&] { return scenes().goToLessonsScene(makeCourse(lessons), 0, false); }, optionsFor(judging));
    waitForLesson();
}

void Drummer::openShippedCourse(const std::string& id, int lesson) {
    std::vector<std::string> options = optionsFor(Judging::Continuous);
    options.push_back("--demo-service");
    launchAt(
        [&] {
            // The seed catalog already holds lessons, so the arrival of the new one shows as a
            // growth beyond this number.
            const size_t seeded = app().getDatabase()->getLessons().size();
            app().updateKits();
            require(waitUntil([&] { return app().getDatabase()->getLessons().size() > seeded; }, 0),
                    "the catalog never came");
            tbx::DrumClass* shipped = app().getDatabase()->getDrumLessons(id);
            require(shipped, "the catalog has no such course");
            // Empty until the callback has run, which tells no reply yet from a reply of false.
            std::optional<bool> arrived;
            app().getLessonsInfo(shipped, [&](bool ok) { arrived = ok; });
            require(waitUntil([&] { return arrived.has_value(); }, 0) && *arrived, "the lessons never came");
            return scenes().goToLessonsScene(shipped, lesson, false);
        },
        options);
    waitForLesson();
}

void Drummer::waitForLesson() {
    const auto loaded = [] {
        const auto* scene = runningScene<tbx::ClassesScene>();
        return scene && scene->getClassManager() && !scene->isLoading();
    };
    require(waitUntil(loaded), "the lesson never loaded");
    advance(0.5f);
    // emplace drops the previous listener, so waiting for a further lesson does not leave two of
    // them.
    _events.emplace().listen<tbx::Event::ClassFinished>(
        [this](const auto& event) { _score = event.accuracy; });
}

tbx::ClassManager& Drummer::lessons() {
    const auto* scene = runningScene<tbx::ClassesScene>();
    require(scene && scene->getClassManager(), "no lesson is running");
    return *scene->getClassManager();
}

tbx::DrumClass* Drummer::course() {
    return runningScene<tbx::ClassesScene>()->getCourse();
}

ui::Component* Drummer::drum(int pad) {
    // Pads count from 1 and the names from 0, so pad 1 is the first name. A pad out of range
    // throws from at().
    return find<ui::Component>(std::string("drumsLoader.") + tbx::kDrumNames.at(pad - 1));
}

void Drummer::runUntil(State wanted) {
    for (int frames = 0; state() != wanted; ++frames) {
        require(frames < kMostFrames, "the lesson never came to the awaited state");
        step();
    }
}

void Drummer::beat() {
    auto* metronome = find<tbx::MetronomeComponent>("metronome");
    // Stops the metronome's own timer, which would otherwise add beats between those given here.
    metronome->pauseBeat(0, 0);
    metronome->beat();
    step(0);
}

void Drummer::beginListening() {
    runUntil(State::WaitingForBeat);
    beat();
}

void Drummer::countIn(int beats) {
    runUntil(State::CountingDown);
    for (int counted = 0; counted < beats; ++counted) {
        // Waits between beats but not before the first: at 120 bpm the gap is 60 / 120 = 0.5
        // seconds, so four beats span 1.5 seconds.
        if (counted > 0) advance(60 / course()->getBpm());
        beat();
    }
}

void Drummer::beginPlaying() {
    if (find("classManager.background")->isTouchable()) tap("classManager.background");
    require(waitUntil([] { return state() != State::Idle; }), "no run began");
    // A run that waits for a beat is a listen run. It is started with that beat and then left
    // through the two taps; other runs go straight to the count-in.
    if (state() == State::WaitingForBeat) {
        beginListening();
        tap("n15");
        advance(0.3f);
        tap("classManager.n25.n2");
    }
    countIn();
}

void Drummer::hit(int pad) {
    const engine::Vec2 point = pointOnDrum(drum(pad));
    press(point);
    release(point);
}

void Drummer::runTo(double seconds) {
    while (clock() < seconds) {
        const double before = clock();
        step();
        // Without this the loop would not end when the clock is held, as no further step would
        // move it.
        if (clock() == before) return;
    }
}

void Drummer::play(const Steps& steps) {
    // The steps should be in order of time: one whose time has already passed is hit at once.
    for (const auto& [pad, time] : steps) {
        runTo(time);
        hit(pad);
    }
}

float Drummer::finish() {
    // Clears the score of an earlier run. If the run ends without a new one, value() throws
    // instead of returning the old.
    _score.reset();
    runUntil(State::Idle);
    return _score.value();
}

void Drummer::choose(const std::string& button) {
    advance(kScoreCountSeconds);
    tap("classManager.endLesson.n25." + button);
}

}  // namespace support
