#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Manager/TBXClassManager.h"
#include "brenlib/Misc/BVEventBus.h"
#include "support/ProductTest.h"

namespace support {

/// A scripted player on the lesson screen, who taps the real buttons and drums. The metronome's timer
/// follows real time, so the player stops it and gives the beats of the count-in in step with the frames.
class Drummer : public ProductTest {
public:
    using Lesson = tbx::DrumClass::Lesson;
    using Steps = std::vector<tbx::DrumClass::Step>;
    using State = tbx::ClassManager::State;

    enum class Judging { Continuous, Waiting };

    /// How long the end panel counts up to the score, before its buttons answer.
    static constexpr float kScoreCountSeconds = 2.1f;

    static std::vector<std::string> optionsFor(Judging judging);
    /// A course that is on the device, on the default kit.
    static tbx::DrumClass* makeCourse(std::vector<Lesson> lessons, float bpm = 120);

    /// Launches into a course of those lessons, and waits for the first.
    void openLessons(std::vector<Lesson> lessons, Judging judging);
    /// Launches into a course of the demo catalog, by its id.
    void openShippedCourse(const std::string& id, int lesson = 0);
    /// Until the running lesson scene has loaded.
    void waitForLesson();

    static tbx::ClassManager& lessons();
    static tbx::DrumClass* course();
    static State state() { return lessons().getState(); }
    static double clock() { return lessons().getLessonClock(); }
    static ui::Component* drum(int pad);

    /// Waits for a listen run to be asked for, and gives the beat that starts it.
    void beginListening();
    /// Waits for a count-in, and gives that many of its beats.
    void countIn(int beats = 4);
    /// From "Tap to start", or from the start of a listen run, to the start of the play run.
    void beginPlaying();

    static void hit(int pad);
    /// Runs frames until the lesson clock has reached that time, or stands still.
    void runTo(double seconds);
    /// Hits each of them at its time.
    void play(const Steps& steps);
    /// Runs to the end of a play run, and gives its score.
    float finish();
    /// Taps a button of the end panel, once that has counted to the score.
    void choose(const std::string& button);

    /// Runs frames until the engine is in that state. Throws after ten minutes of them.
    void runUntil(State wanted);

private:
    void beat();

    std::optional<float> _score;
    std::optional<TokenHolder> _events;
};

}  // namespace support
