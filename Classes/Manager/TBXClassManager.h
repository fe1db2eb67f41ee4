#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Components/Classes/TBXComponentRecycler.h"
#include "Components/Classes/TBXTimeColumnComponent.h"
#include "Model/TBXDrumClass.h"
#include "engine/Lifetime.h"
#include "engine/Subscription.h"

class BVPlayer;

namespace ui {
class ProgressBar;
}

namespace tbx {

class ClassDrumComponent;
class ClassDrumPool;
class ClassPauseComponent;
class ClassesScene;
class DrumComponent;
class DrumsManager;
class EndClassComponent;
class EndLessonComponent;
class MetronomeComponent;
class ModalLessonComponent;
class TimeGridComponent;

/// The lesson engine: plays a course on the lesson scene, lesson by lesson (docs/lessons.md). In a listen
/// run it plays the steps itself; in a play run it judges the user's hits and scores them.
///
/// The scene calls `init`, then `onLessonsLoaded`, and `update` every frame. A lesson that cannot be played
/// closes the scene. The scene and the drums manager are borrowed. Engine thread only.
class ClassManager {
public:
    using BarId = TimeColumnComponent::BarId;
    using HitState = TimeColumnComponent::HitState;

    enum class State {
        Idle,
        CountingDown,    ///< Four beats before a play run. The grid scrolls from the first.
        WaitingForBeat,  ///< The next beat starts a listen run.
        Listening,
        StaticWait,   ///< The grid stands on a column until it is played.
        DynamicPlay,  ///< A play run over a backing track.
        Play,
        Finishing,  ///< The last column scrolls out.
        Finished    ///< The next frame ends the run.
    };

    /// What the lesson panel can show.
    enum class Messages {
        HideCount,
        Listen,
        Listening,
        Passed,
        Failed,
        CountFour,
        CountThree,
        CountTwo,
        CountOne,
        ShowTime
    };

    ClassManager(ClassesScene* scene, DrumsManager* drumsManager, bool firstGuide);
    ~ClassManager();

    /// Takes over the scene's view and the drums. After false the engine must not be driven.
    bool init();
    /// Lays that lesson out, and waits for the user's tap.
    void onLessonsLoaded(DrumClass* course, int lessonIndex);
    /// Before another course is handed over.
    void resetManager();
    void update(float seconds);

    State getState() const { return _state; }
    /// Seconds into the run. It stands still while the grid does.
    double getLessonClock() const { return _clock; }
    /// The backing track; null in a lesson without one.
    BVPlayer* getPlayer() const { return _player.get(); }

    // From run to run.

    /// A dynamic lesson is never listened to first: it always counts in.
    void restartLesson(bool listen);
    void goToNextLesson(bool listen);
    void pauseLesson();
    /// Starts again from the beginning.
    void resumeLesson(bool listen);
    /// Takes the current lesson from the course and lays it out. False when it closed the scene instead.
    bool setupLesson();
    /// Back to the course's first lesson.
    void resetClass();
    void startCountingDown(int beatsCounted);
    void startListening();
    void synchronizeListening() { startListening(); }
    void playListening();
    void startClass();
    /// Only `Listen` calls `done`.
    void animate(Messages message, const std::function<void()>& done = {});
    void showListenPlayOptions();
    void hideListenPlayOptions();
    void setCallbackTapToStart(std::function<void()> callback) { _tapToStartCallback = std::move(callback); }

    // Judging.

    /// Judges a hit on that drum. False, which keeps the drum silent, outside a play run.
    bool itemPressed(int pad);
    /// Judges the presses collected for the current column, when the grid waits for the user.
    void validateStaticPresses();
    /// Marks a lane of the current column, or with `miss` leaves a marker at the needle.
    void registerHit(BarId lane, HitState state, bool miss);
    void calculateStepAccuracy(HitState state);
    /// In percent. Chords can take it over 100.
    float scorePerformance() const;
    void finishClass();
    void animateNeedle(HitState state);

    // The timeline.

    void calculateColumnsAndPositions();
    /// Prepares a run, and leaves the engine idle.
    void resetCurrentLesson();
    void enableRimshotIfNeeded();
    void moveStep(float seconds);
    void moveElements(float seconds);
    /// Snaps the current column onto the needle, until the grid next moves.
    void fixColumnFreezing();
    /// Whether the current column is just due, or with `wide` anywhere in its hit window.
    bool onTimeForStep(bool wide);
    void listenStep();
    void nextSteps();
    void finishing();
    void getPadsFromSteps();
    void updateClassIndicators();
    void removeAllSteps();
    void setStepProgress(DrumComponent* drum, const DrumClass::Step& step, float fraction);
    /// These two throw `std::out_of_range` after the last column.
    std::vector<DrumClass::Step> getCurrentSteps() const { return _columns.at(_currentColumn).steps; }
    float getCurrentColumnPositionX() const { return getScrolledX(_columns.at(_currentColumn)); }
    TimeColumnComponent* getColumnFromPool() const;

private:
    static constexpr int kCountInBeats = 4;

    /// Where and how the grid shows a drum.
    struct PadLook {
        BarId lane = BarId::Cymbals;
        TimeColumnComponent::BarColor color = TimeColumnComponent::BarColor::Neutral;
    };

    static PadLook getPadLook(int pad);

    void findWidgets();
    void bindDrums();
    void releaseDrums();
    void bindButtons();
    void bindPausePanel();
    void bindEndPanels();
    void listenToFocus();
    void createModal();
    /// Clicks count only while there is a course to play.
    void onClick(const char* path, std::function<void()> handler);
    void onNextLessonPressed();
    void onSkipPressed();
    void askToLeave(const std::function<void()>& leave);
    void listenAgain();
    void offerTapToStart(bool offered);
    void showPanel(bool touchable);
    void showStopListenButton(bool shown);
    void showGuideIntroduction();
    void showGuideInvitation();
    void showEndOfLesson();
    void showCount(int beat, const std::function<void()>& done = {});
    void stopPanelAnimations();

    bool takeLesson();
    /// Without the steps that no drum of the skin answers to. Called once the skin shows its drums.
    DrumClass::Lesson leaveOutUndrummable(DrumClass::Lesson lesson);
    void layOutLesson();
    void loadClassTrack();
    void openMusic(BVDeviceSound* sound);
    void playTrack();
    void resetPlayer();
    void stopPlayer();
    void onBeat();
    int getLessonNumber() const { return _lessonIndex + 1; }
    bool isLastLesson() const;
    bool isGuiding() const { return _firstGuide && _firstLessonOfGuide; }

    bool isJudging() const;
    void judgePress(int pad);
    void checkPresses(float seconds);
    size_t countExpectedDrums() const;
    void missRestOfChord();
    float takeTimingAccuracy();
    void finishListening();
    void finishPlaying();

    bool hasCurrentColumn() const { return _currentColumn < std::ssize(_columns); }
    float getCurrentTime() const { return _columns[_currentColumn].steps.front().time; }
    bool isCurrentColumnDue() const { return hasCurrentColumn() && _clock >= getCurrentTime(); }
    float getScrolledX(const StepColumn& column) const;
    /// In seconds, either side of a step: half the hit window and half the needle.
    float getHitTolerance() const;
    void leaveColumn();
    void resetGrid();
    void shiftColumns(float dx);
    void showColumn(const StepColumn& column, TimeColumnComponent* component);
    bool recycleColumn(const StepColumn& column, TimeColumnComponent* component);
    DrumComponent* findDrum(int pad) const;
    ClassDrumComponent* pinIndicator(DrumComponent* drum, float time);
    void unpinIndicator(DrumComponent* drum, ClassDrumComponent* indicator);

    ClassesScene* _scene;
    DrumsManager* _drumsManager;
    bool _firstGuide;
    /// The guide explains only its first lesson.
    bool _firstLessonOfGuide = true;
    bool _continuousSetting = false;
    std::map<int, engine::RefPtr<DrumComponent>> _drums;
    std::unique_ptr<ClassDrumPool> _drumPool;
    std::unique_ptr<BVPlayer> _player;
    std::function<void()> _tapToStartCallback;

    // Parts of the scene's view.
    ui::Component* _view = nullptr;
    ui::Component* _panel = nullptr;
    ui::Component* _tapToStartButton = nullptr;
    ui::ProgressBar* _progressBar = nullptr;
    TimeGridComponent* _timeGrid = nullptr;
    MetronomeComponent* _metronome = nullptr;
    ModalLessonComponent* _modal = nullptr;
    ClassPauseComponent* _pausePanel = nullptr;
    EndLessonComponent* _endLesson = nullptr;
    EndClassComponent* _endClass = nullptr;
    ui::Transition* _listenAnimation = nullptr;
    ui::Transition* _showTimeAnimation = nullptr;
    std::array<ui::Transition*, kCountInBeats> _countAnimations{};

    // The lesson.
    engine::RefPtr<DrumClass> _course;
    /// A copy: a catalog that arrives in the middle of a course replaces the course's own.
    std::vector<DrumClass::Lesson> _lessons;
    DrumClass::Lesson _lesson;
    int _lessonIndex = 0;
    std::vector<StepColumn> _columns;
    float _pixelsPerSecond = 0;
    /// In seconds, from its early to its late edge.
    float _hitWindow = 0;

    // The run.
    State _state = State::Idle;
    /// What the skip button interrupted.
    State _savedState = State::Idle;
    /// A double, as the rounding of thousands of frame times would add up against the track.
    double _clock = 0;
    bool _trackJustStarted = false;
    int _countedBeats = 0;
    float _timeSinceBeat = 0;
    int _currentColumn = 0;
    ComponentRecycler _recycler;
    /// How far the columns stand to the right of where the clock has them.
    float _freezeOffset = 0;
    double _finishTime = 0;
    bool _listenEnded = false;

    // Judging.
    /// Each press is judged as it comes; otherwise the grid waits on each column.
    bool _continuous = true;
    bool _onTime = false;
    /// The current column's pads that have not been hit yet.
    std::vector<int> _expectedPads;
    std::set<int> _pressedPads;
    bool _chordBegun = false;
    float _chordTimer = 0;
    float _accuracySum = 0;
    bool _firstStepPending = true;
    /// Real seconds since the last column was played, and that column's time in the lesson.
    float _timeTaken = 0;
    float _previousStepTime = 0;

    std::vector<engine::Subscription> _focusListeners;
    engine::Lifetime _alive;
};

}  // namespace tbx
