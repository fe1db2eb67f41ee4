/*
 * Connects the lesson engine to the widgets of the scene's view: clicks and panel callbacks become
 * calls that restart, pause, resume or leave a lesson, while the engine shows its progress through
 * `animate` as pages, animations and modals. `findWidgets` has to run before the binding methods,
 * which use the pointers it stores. Callbacks that capture `this` go through `_alive.guard`,
 * because the widgets holding them belong to the view and not to the engine. Some animation
 * completions drive the run onwards, so stopping an animation also keeps the next stage from
 * starting.
 */
#include "Analytics/TBXAnalytics.h"
#include "Analytics/TBXScreenTracker.h"
#include "Components/Classes/TBXClassPauseComponent.h"
#include "Components/Classes/TBXEndClassComponent.h"
#include "Components/Classes/TBXEndLessonComponent.h"
#include "Components/Classes/TBXMetronomeComponent.h"
#include "Components/Classes/TBXModalLessonComponent.h"
#include "Components/Classes/TBXTimeGridComponent.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBXClassManager.h"
#include "Scenes/TBXClassScene.h"
#include "brenlib/Misc/BVDebug.h"
#include "ui/Package.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

constexpr const char* kLessonScreen = "ScreenLessons";
/// The tempo at which the count's animations run as they are drawn.
constexpr float kCountAnimationBpm = 40;

void trackScreen(const char* name) {
    ScreenTracker::shared()->startTrackingTime(name);
}

}  // namespace

// The view is looked up first and the panel before its children, since each lookup starts from a
// widget found earlier.
void ClassManager::findWidgets() {
    _view = _scene->getView();
    _timeGrid = _view->getChild<TimeGridComponent>("timeGridLoader");
    _progressBar = _view->getChild<ui::ProgressBar>("progressClass");
    _metronome = _view->getChild<MetronomeComponent>("metronome");
    _pausePanel = _view->getChild<ClassPauseComponent>("pauseComponent");

    _panel = _view->getChild<ui::Component>("classManager");
    _tapToStartButton = _panel->getChild<ui::Component>("background");
    _endLesson = _panel->getChild<EndLessonComponent>("endLesson");
    _endClass = _panel->getChild<EndClassComponent>("endClass");
    _listenAnimation = _panel->getChild<ui::Component>("listenAnimation")->getTransition("animate");
    _showTimeAnimation = _panel->getChild<ui::Component>("showTimeAnimation")->getTransition("animate");
    for (int beat = 0; beat < kCountInBeats; ++beat) {
        // Beats count from one and the array from zero: beat 1 is `animTimer01` at index 0, beat 4
        // is `animTimer04` at index 3.
        _countAnimations[beat] = _panel->getTransition("animTimer0" + std::to_string(beat + 1));
    }
}

// The course is checked on each click, not at binding, so buttons can be bound before a course has
// arrived. Handlers may therefore use `_course` without a check of their own.
void ClassManager::onClick(const char* path, std::function<void()> handler) {
    _view->getChild(path)->addClickListener(_alive.guard([this, handler = std::move(handler)](ui::Event&) {
        if (_course) handler();
    }));
}

void ClassManager::bindButtons() {
    onClick("classManager.background", [this] {
        offerTapToStart(false);
        restartLesson(true);
    });
    onClick("classManager.n25.n1", [this] {
        Analytics::lessonListenAgainPressed(_course, getLessonNumber());
        restartLesson(true);
    });
    onClick("classManager.n25.n2", [this] { restartLesson(false); });
    onClick("classManager.n25.btnBackMenu", [this] { askToLeave([this] { _scene->closeScene(); }); });
    onClick("skipButton", [this] { onSkipPressed(); });
    onClick("n15", [this] {
        if (_state != State::Listening && !_listenEnded) return;
        Analytics::stopListenButtonPressed(_course, getLessonNumber());
        // Set before `finishClass`, which reads it to choose its branch: without it, a listen run
        // stopped early would be scored as a play run.
        _listenEnded = true;
        finishClass();
    });
    onClick("pauseButton", [this] {
        trackScreen("LessonPause");
        _panel->setVisible(false);
        _pausePanel->show();
        pauseLesson();
    });
}

void ClassManager::bindPausePanel() {
    _pausePanel->setBackToMenuCallback(_alive.guard([this] { _scene->closeScene(); }));
    // Comes back as a play run, even when the pause interrupted a listen run.
    _pausePanel->setBackToLessonCallback(_alive.guard([this] {
        trackScreen(kLessonScreen);
        _pausePanel->hide();
        resumeLesson(false);
    }));
    _pausePanel->setListenAgainCallback(_alive.guard([this] {
        _pausePanel->hide();
        _metronome->resume();
        listenAgain();
    }));
}

void ClassManager::bindEndPanels() {
    const auto leave = _alive.guard([this] { _scene->closeScene(); });
    _endLesson->setBackToMenuCallback(leave);
    _endLesson->setNextLessonCallback(_alive.guard([this] { onNextLessonPressed(); }));
    _endLesson->setRepeatLessonCallback(_alive.guard([this] {
        _endLesson->hide();
        trackScreen(kLessonScreen);
        Analytics::repeatLessonPressed(_course, getLessonNumber());
        restartLesson(false);
    }));
    _endLesson->setListenAgainCallback(_alive.guard([this] {
        _endLesson->hide();
        listenAgain();
    }));

    _endClass->setBackToMenuCallback(leave);
    _endClass->setClassSelectedListener(_alive.guard([this](DrumClass* course) {
        _endClass->hide();
        _scene->nextClass(course);
    }));
}

void ClassManager::createModal() {
    _modal = ui::Package::create<ModalLessonComponent>("ScreenClasses", "componentModalInformation");
    _modal->setSize(_view->getSize());
    // The modal covers the whole view, so left touchable it would take the touches meant for the
    // widgets beneath it.
    _modal->setTouchable(false);
    _view->addChild(_modal);
    if (_firstGuide) offerTapToStart(false);
}

void ClassManager::onNextLessonPressed() {
    _endLesson->hide();
    if (isLastLesson()) {
        trackScreen("ClassesEnd");
        Analytics::fullClassCompleted(_course);
        return _endClass->show(_course);
    }
    // Reported first: a next lesson that cannot be played leaves this screen.
    trackScreen(kLessonScreen);
    // `_lessonIndex` still points at the finished lesson: at index 0 the lesson number is 1, and
    // lesson 2 is reported.
    Analytics::nextLessonPressed(_course, getLessonNumber() + 1);
    goToNextLesson(true);
}

void ClassManager::listenAgain() {
    trackScreen(kLessonScreen);
    Analytics::lessonListenAgainPressed(_course, getLessonNumber());
    restartLesson(true);
}

void ClassManager::onSkipPressed() {
    // Saved before `pauseLesson`, so that it holds the state the skip interrupted; `askToLeave`
    // reads it if the user decides to stay.
    _savedState = _state;
    pauseLesson();
    askToLeave([this] {
        const PadsKit* kit = PadsAppManager::shared()->getKitFromLessons(_course);
        Analytics::skipPressed(kit ? kit->getName() : "", _course->getName(), getLessonNumber());
        _scene->endFirstGuide();
    });
}

// Declining does not continue from where the lesson stood: `resumeLesson` starts it from the
// beginning, as a listen run if `_savedState` is `Listening` and as a play run otherwise.
void ClassManager::askToLeave(const std::function<void()>& leave) {
    _modal->askConfirmation(ModalText::ConfirmLeaving, _alive.guard(leave),
                            _alive.guard([this] { resumeLesson(_savedState == State::Listening); }));
}

void ClassManager::offerTapToStart(bool offered) {
    _tapToStartButton->setTouchable(offered);
    _tapToStartButton->setPage("tapToStart", offered);
}

void ClassManager::showPanel(bool touchable) {
    _panel->setVisible(true);
    _panel->setTouchable(touchable);
}

void ClassManager::showListenPlayOptions() {
    showPanel(true);
    _panel->setPage("buttons", 1);
}

void ClassManager::hideListenPlayOptions() {
    _panel->setPage("buttons", 0);
}

void ClassManager::showStopListenButton(bool shown) {
    _view->setPage("btnStopListen", shown);
}

void ClassManager::showGuideIntroduction() {
    _modal->showModal(ModalText::GuideListen, _alive.guard([this] {
        _view->getTransition("animScaleIn")->play();
        // False means that `setupLesson` has closed the scene, so no run may be started.
        if (setupLesson()) startListening();
    }));
}

void ClassManager::showGuideInvitation() {
    _modal->showModal(ModalText::GuidePlay, _alive.guard([this] {
        // `animate` hid the panel for the listen run; it has to be visible again before the count,
        // whose animations play on it.
        showPanel(false);
        if (setupLesson()) startCountingDown(0);
    }));
}

// Expects the result to be in `_endLesson` already: `finishPlaying` passes it through
// `setAnimationParams` before calling this.
void ClassManager::showEndOfLesson() {
    trackScreen("LessonEnd");
    stopPanelAnimations();
    showPanel(true);
    _endLesson->show();
}

// Takes beats 1 to 4; `at` throws on others. The time scale fits the animation to the course's
// tempo: at 120 bpm it is 120 / 40 = 3, so the animation runs three times as fast as drawn.
void ClassManager::showCount(int beat, const std::function<void()>& done) {
    ui::Transition* count = _countAnimations.at(beat - 1);
    count->setTimeScale(_course->getBpm() / kCountAnimationBpm);
    count->play(done);
}

void ClassManager::stopPanelAnimations() {
    // Their completions go with them, or one would start a run behind a panel or in the middle of another.
    _listenAnimation->stop();
    _showTimeAnimation->stop();
    for (ui::Transition* count : _countAnimations) count->stop();
    animate(Messages::HideCount);
}

void ClassManager::animate(Messages message, const std::function<void()>& done) {
    BV_LOG_SCOPE();
    switch (message) {
        case Messages::HideCount: return _panel->setPage("timer", 0);
        case Messages::Listen:
            // In the guide's first lesson the modal replaces the animation and `done` is dropped:
            // the modal's own callback sets up the lesson and starts listening.
            if (isGuiding()) return showGuideIntroduction();
            showPanel(true);
            _view->getTransition("animScaleIn")->play();
            return _listenAnimation->play(done);
        case Messages::Listening: _panel->setVisible(false); return showStopListenButton(true);
        case Messages::Passed:
        case Messages::Failed: return showEndOfLesson();
        case Messages::CountOne:
            playTrack();
            _metronome->setSoundEnabled(false);
            // A dynamic lesson runs over its backing track, so the metronome is enabled only for
            // the others.
            _metronome->setEnabled(!_lesson.isDynamic);
            return showCount(1);
        case Messages::CountTwo: return showCount(2);
        case Messages::CountThree: return showCount(3);
        case Messages::CountFour:
            // The run starts together with this animation, not after it; the completion only
            // clears the panel away. If the animation is stopped early, the panel stays
            // untouchable until `showPanel` sets it again.
            startClass();
            _panel->setTouchable(false);
            return showCount(kCountInBeats, _alive.guard([this] {
                _panel->setVisible(false);
                _panel->setTouchable(true);
                animate(Messages::HideCount);
            }));
        case Messages::ShowTime:
            showPanel(true);
            return _showTimeAnimation->play(_alive.guard([this] { startCountingDown(0); }));
    }
}

}  // namespace tbx
