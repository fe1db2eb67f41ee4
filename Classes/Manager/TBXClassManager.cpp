/*
 * Runs the lessons of a course, as a state machine that two clocks drive. onLessonsLoaded takes
 * the course and lays out its lesson; restartLesson then leads to listening or to a count-in, and
 * startClass begins the judged run. The metronome calls onBeat, which starts the listening and
 * shows the count, while update runs once per frame and moves the grid according to the state. A
 * lesson has to pass takeLesson before it is laid out, since the scale and the hit window are set
 * there.
 */
#include "Manager/TBXClassManager.h"

#include <algorithm>
#include <cmath>

#include "Components/Classes/TBXEndClassComponent.h"
#include "Components/Classes/TBXMetronomeComponent.h"
#include "Components/Classes/TBXTimeGridComponent.h"
#include "Components/Drums/TBXDrumIds.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBXClassDrumPool.h"
#include "Scenes/TBXClassScene.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEvents.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

constexpr double kPixelsPerBeat = 250;
constexpr double kSecondsPerMinute = 60;
constexpr float kHitWindowPixels = 38;
constexpr float kTrackVolume = 0.5f;
constexpr float kSlowestBpm = 1;
constexpr float kFastestBpm = 1000;
/// A skin of pads has one kind of step indicator only.
constexpr int kPadIndicators = 9;

// A tempo that is not a number fails both comparisons and is refused as well. The lower bound
// keeps the pixels per second above zero, which takeLesson divides by.
bool isPlayable(const DrumClass::Lesson& lesson, float bpm) {
    return bpm >= kSlowestBpm && bpm <= kFastestBpm && !lesson.steps.empty() &&
           std::isfinite(lesson.duration) &&
           std::ranges::all_of(lesson.steps, [](const auto& step) { return std::isfinite(step.time); });
}

}  // namespace

ClassManager::ClassManager(ClassesScene* scene, DrumsManager* drumsManager, bool firstGuide)
    : _scene(scene), _drumsManager(drumsManager), _firstGuide(firstGuide) {}

ClassManager::~ClassManager() {
    BV_LOG_SCOPE();
    // The drums' filters call back into this object, so they have to be cleared before it is gone.
    releaseDrums();
    for (const char* event : {BVEvents::applicationWillResignActive, BVEvents::applicationDidBecomeActive}) {
        engine::EventDispatcher::shared().removeCustomListeners(event);
    }
}

bool ClassManager::init() {
    BV_LOG_SCOPE();
    if (!_scene || !_drumsManager) {
        BVDebug::log(BV_TAG, "END - No scene or drums manager", true);
        return false;
    }
    // Read once here, so a remote change takes effect only when a new manager is set up.
    _continuousSetting = PadsAppManager::shared()->isStaticModeContinuous();

    findWidgets();
    _timeGrid->calculateNeedle();
    _timeGrid->onStartOffsetChanged(_alive.guard([this] {
        _timeGrid->calculateNeedle();
        // The offset can change before a course has arrived, when there is nothing to lay out.
        // Afterwards a change also takes the lesson back to its start, because layOutLesson resets
        // it.
        if (_course) layOutLesson();
    }));
    bindDrums();
    bindButtons();
    bindEndPanels();
    bindPausePanel();
    createModal();
    listenToFocus();
    return true;
}

// Called each time a lesson is taken or laid out, so it returns early while the skin still shows
// the same components. When one differs, all filters are set anew and a fresh pool is made, as the
// new skin may need other indicators.
void ClassManager::bindDrums() {
    const std::map<int, DrumComponent*> drums = _drumsManager->getItems();
    const auto isBound = [this](const auto& entry) { return findDrum(entry.first) == entry.second; };
    if (_drumPool && std::ranges::all_of(drums, isBound)) return;

    // The old filters go first, so that a drum of the previous skin no longer reports its hits
    // here.
    releaseDrums();
    for (const auto& [id, drum] : drums) {
        _drums[id] = drum;
        drum->hitFilter = [this, id = id] { return itemPressed(id); };
    }
    // The first crash stands for the whole skin. If it uses pad indicators, the pool makes nine of
    // the first kind and none of the others; without a crash the default mix is used.
    const DrumComponent* first = findDrum(DrumId::Crash1);
    const bool onPads =
        first && first->getClassIndicatorType() == static_cast<int>(ClassDrumComponent::Type::Pad);
    _drumPool =
        onPads ? std::make_unique<ClassDrumPool>(kPadIndicators, 0, 0) : std::make_unique<ClassDrumPool>();
}

void ClassManager::releaseDrums() {
    for (const auto& [id, drum] : std::exchange(_drums, {})) drum->hitFilter = nullptr;
}

void ClassManager::listenToFocus() {
    const auto listen = [this](const char* event, auto handler) {
        _focusListeners.push_back(
            engine::EventDispatcher::shared().addCustomListener(event, [this, handler](const std::any&) {
                // Without a course there is no tempo to pass on, so the event is ignored. The
                // track is paused and resumed only during a dynamic run.
                if (_course)
                    handler(static_cast<int>(_course->getBpm()), _player && _state == State::DynamicPlay);
            }));
    };
    listen(BVEvents::applicationWillResignActive, [this](int bpm, bool overTrack) {
        // The time since the last beat goes along, so that the metronome can take up the beat
        // where it was interrupted.
        _metronome->pauseBeat(_timeSinceBeat, bpm);
        if (overTrack) _player->pause();
    });
    listen(BVEvents::applicationDidBecomeActive, [this](int bpm, bool overTrack) {
        _metronome->resumeBeat(bpm);
        if (overTrack) _player->resume();
    });
}

void ClassManager::onLessonsLoaded(DrumClass* course, int lessonIndex) {
    BV_LOG_SCOPE();
    _course = course;
    if (course) _lessons = course->getClasses();
    _lessonIndex = lessonIndex;
    // A null course or a bad index ends here: takeLesson has already asked the scene to close.
    if (!takeLesson()) return;
    _endClass->setClassParams(
        {course->getName(), static_cast<int>(std::ssize(_lessons)), _scene->isFirstOpenCourse()});
    layOutLesson();
    // Connected after the lesson is laid out, so that no beat reaches a lesson that is not ready.
    _metronome->setOnBeat(_alive.guard([this] { onBeat(); }));
    _metronome->setBpm(static_cast<int>(course->getBpm()));

    if (_firstGuide) return showGuideIntroduction();
    offerTapToStart(true);
    showPanel(true);
}

void ClassManager::resetManager() {
    BV_LOG_SCOPE();
    _metronome->setOnBeat(nullptr);
}

void ClassManager::resetClass() {
    BV_LOG_SCOPE();
    _lessonIndex = 0;
    setupLesson();
}

// Checks the index and the lesson, then derives the scale from the tempo. On failure the course is
// set to null and the state to Idle, so that focus events and frames find nothing to work on while
// the scene closes.
bool ClassManager::takeLesson() {
    const bool exists = _course && _lessonIndex >= 0 && _lessonIndex < std::ssize(_lessons);
    if (exists) _lesson = leaveOutUndrummable(_lessons[_lessonIndex]);
    // The steps have been filtered by now, so a lesson whose drums are all missing from the skin
    // counts as empty and is refused. The first half of the test also keeps a null course from
    // being read.
    if (!exists || !isPlayable(_lesson, _course->getBpm())) {
        BVDebug::error(BV_TAG, "Lesson " + std::to_string(_lessonIndex) + " cannot be played", true);
        _course = nullptr;
        _state = State::Idle;
        _scene->closeScene();
        return false;
    }
    // At 120 beats per minute this gives 120 / 60 * 250 = 500 pixels per second, and the window of
    // 38 pixels becomes 0.076 seconds. At 60 it is 250 pixels and 0.152 seconds: the window stays
    // equally wide on screen and gets shorter in time as the tempo rises.
    _pixelsPerSecond = static_cast<float>(_course->getBpm() / kSecondsPerMinute * kPixelsPerBeat);
    _hitWindow = kHitWindowPixels / _pixelsPerSecond;
    return true;
}

// Works on a copy. The course keeps its full list of steps, so another skin can bring back what
// this one leaves out.
DrumClass::Lesson ClassManager::leaveOutUndrummable(DrumClass::Lesson lesson) {
    // A step on a drum that this skin does not show can never be played, and a waiting run would stand on
    // it for ever. A skin that has come since may have brought drums.
    bindDrums();
    std::erase_if(lesson.steps, [this](const DrumClass::Step& step) { return !findDrum(step.pad); });
    return lesson;
}

// The old track is dropped before the new lesson is taken, so it cannot sound on if the lesson is
// refused. A lesson that is not dynamic leaves the player null.
bool ClassManager::setupLesson() {
    BV_LOG_SCOPE();
    resetPlayer();
    if (!takeLesson()) return false;
    if (_lesson.isDynamic) loadClassTrack();
    layOutLesson();
    return true;
}

void ClassManager::layOutLesson() {
    // A skin that was still downloading when the scene opened may have brought new drums.
    bindDrums();
    // The columns come from the filtered steps and the current scale, so takeLesson must have run
    // first.
    calculateColumnsAndPositions();
    resetCurrentLesson();
    enableRimshotIfNeeded();
}

bool ClassManager::isLastLesson() const {
    return getLessonNumber() >= std::ssize(_lessons);
}

void ClassManager::loadClassTrack() {
    BV_LOG_SCOPE();
    // Tracks are numbered among the dynamic lessons, from 1.
    const auto lessons = _lessons.begin();
    // Counts up to and including the current lesson. With lesson number 4 and dynamic lessons 2
    // and 4, the result is track 2.
    const auto number =
        std::ranges::count_if(lessons, lessons + getLessonNumber(), &DrumClass::Lesson::isDynamic);
    const std::string path = PadsAppManager::shared()->getPathResolver()->getLessonTrackPath(
        _course, static_cast<int>(number), _scene->isFirstOpenCourse());
    // A missing track is not an error: the lesson runs without a player, and playTrack, stopPlayer
    // and pauseLesson check for that.
    if (!engine::FileUtils::shared().isFileExist(path)) return;
    openMusic(BVDeviceSound::create(BVPath::fileNameWithoutExtension(path), path));
}

void ClassManager::openMusic(BVDeviceSound* sound) {
    BV_LOG_SCOPE();
    _player = BVStreamedPlayer::createUnique(sound->getFilePath());
    _player->setLooping(false);
    _player->setVolume(kTrackVolume);
}

void ClassManager::resetPlayer() {
    stopPlayer();
    _player.reset();
}

// Stops and rewinds but keeps the player, so the same track can be played again. resetPlayer is
// the one that drops it.
void ClassManager::stopPlayer() {
    if (!_player) return;
    BVDebug::log(BV_TAG, "STOPPING PLAYER");
    _player->stop();
    _player->setCurrentPositionInSeconds(0);
}

void ClassManager::restartLesson(bool listen) {
    BV_LOG_SCOPE();
    stopPanelAnimations();
    hideListenPlayOptions();
    // After a refusal the scene is closing, so no message or count may start.
    if (!setupLesson()) return;

    // A dynamic lesson has no listening part, so `listen` makes no difference here.
    if (_lesson.isDynamic) return animate(Messages::ShowTime);
    if (listen) return animate(Messages::Listen, _alive.guard([this] { startListening(); }));
    showPanel(false);
    startCountingDown(0);
}

void ClassManager::goToNextLesson(bool listen) {
    BV_LOG_SCOPE();
    // Going past the last lesson is caught by takeLesson: with five lessons the index becomes 5,
    // which is out of range, and the scene closes.
    ++_lessonIndex;
    _firstLessonOfGuide = false;
    restartLesson(listen);
}

void ClassManager::pauseLesson() {
    BV_LOG_SCOPE();
    if (_player) _player->pause();
    // In Idle, update returns before it moves or judges anything, which is what freezes the grid.
    _state = State::Idle;
    _metronome->pause();
    stopPanelAnimations();
}

// The lesson does not continue where it stopped. It is set up again and runs from its beginning.
void ClassManager::resumeLesson(bool listen) {
    BV_LOG_SCOPE();
    _metronome->resume();
    restartLesson(listen);
}

// Only arms the start. The next beat calls playListening, so the demonstration begins in time with
// the metronome.
void ClassManager::startListening() {
    BV_LOG_SCOPE();
    _state = State::WaitingForBeat;
    _metronome->play();
}

// `beatsCounted` is how much of the count has already gone by. With 0 the full count is shown;
// with 2 the next beat shows CountThree.
void ClassManager::startCountingDown(int beatsCounted) {
    BV_LOG_SCOPE();
    _state = State::CountingDown;
    _countedBeats = beatsCounted;
    _metronome->setEnabled(!_lesson.isDynamic);
    _metronome->play();
}

void ClassManager::onBeat() {
    constexpr std::array kCounts = {Messages::CountOne, Messages::CountTwo, Messages::CountThree,
                                    Messages::CountFour};
    // update adds the frame times to this, and the focus handler passes it on when the app is left
    // in the middle of a beat.
    _timeSinceBeat = 0;
    _timeGrid->getTransition("animBPM")->play();
    if (_state == State::WaitingForBeat) {
        // This changes the state to Listening, so the next beat does not start the demonstration
        // again.
        playListening();
        BVSoundController::shared()->play(MetronomeComponent::kAccentSound);
    } else if (_state == State::CountingDown && _countedBeats < kCountInBeats) {
        // The counter serves as the index and moves on afterwards. Since `at` throws when out of
        // range, kCountInBeats must not exceed the four messages. Once the count is used up,
        // further beats show nothing.
        animate(kCounts.at(_countedBeats++));
    }
}

void ClassManager::playTrack() {
    if (!_player) return;
    _player->play();
    // The next update reads and clears this, and counts that frame as zero seconds for the grid.
    _trackJustStarted = true;
}

void ClassManager::playListening() {
    BV_LOG_SCOPE();
    _state = State::Listening;
    if (isLastLesson()) playTrack();
    animate(Messages::Listening);
    _metronome->setSoundEnabled(true);
    _metronome->setEnabled(true);
    BVEventBus::shared()->post(Event::StartListeningClass{});
}

void ClassManager::startClass() {
    BV_LOG_SCOPE();
    _state = _lesson.isDynamic ? State::DynamicPlay : State::Play;
    // Dynamic lessons are continuous whatever the setting says, because their track does not wait
    // for the player.
    _continuous = _lesson.isDynamic || _continuousSetting;
    // With nothing expected yet, an early press would pass for the end of the first column.
    if (_continuous) getPadsFromSteps();
    _metronome->setSoundEnabled(true);
    _metronome->setEnabled(!_lesson.isDynamic);
    _progressBar->setValue(0);
    _progressBar->setVisible(true);
    // Posted last, so that a listener finds the state, the metronome and the progress bar already
    // set for the run.
    BVEventBus::shared()->post(Event::ClassStarted{_lesson});
}

void ClassManager::update(float seconds) {
    // Counted before the Idle check and with the full frame time, since the metronome's beat does
    // not depend on the grid's progress.
    _timeSinceBeat += seconds;
    if (_state == State::Idle) return _metronome->setEnabled(false);
    // The time of this frame passed before the track began, and would keep the grid ahead of it for good.
    if (std::exchange(_trackJustStarted, false)) seconds = 0;

    // The share of the lesson that has passed, scaled to the bar: 10 of 40 seconds on a bar with a
    // maximum of 100 gives 25. A duration of 0 is skipped to avoid the division.
    if (_lesson.duration > 0) _progressBar->setValue(_clock / _lesson.duration * _progressBar->getMax());
    // Presses are handled before the switch, so if one changes the state, this same frame already
    // acts on the new state.
    checkPresses(seconds);
    // While waiting for the first beat the sound setting is left as it was. In the other states it
    // is set each frame, and Finished silences it.
    if (_state != State::WaitingForBeat) _metronome->setSoundEnabled(_state != State::Finished);
    if (isJudging()) _timeTaken += seconds;

    // StaticWait is given no time, so the grid stands still until the expected pads are hit.
    // Finishing goes on moving the elements, although it no longer steps through the lesson.
    switch (_state) {
        case State::Idle:
        case State::WaitingForBeat: return;
        case State::CountingDown:
        case State::DynamicPlay:
        case State::Play: return moveStep(seconds);
        case State::Listening: listenStep(); return moveElements(seconds);
        case State::StaticWait: return getPadsFromSteps();
        case State::Finishing: return moveElements(seconds);
        case State::Finished: return finishClass();
    }
}

}  // namespace tbx
