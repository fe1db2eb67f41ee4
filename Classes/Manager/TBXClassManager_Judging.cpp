#include <algorithm>
#include <cmath>

#include "Analytics/TBXAnalytics.h"
#include "Components/Classes/TBXEndLessonComponent.h"
#include "Components/Classes/TBXTimeGridComponent.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBXClassManager.h"
#include "brenlib/Misc/BVDebug.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

/// How long a chord that has been begun may stay incomplete.
constexpr float kChordWindowSeconds = 4;
constexpr float kPerfectScore = 100;

}  // namespace

bool ClassManager::isJudging() const {
    return _state == State::StaticWait || _state == State::DynamicPlay || _state == State::Play;
}

bool ClassManager::itemPressed(int pad) {
    if (!isJudging()) return false;
    if (_continuous) {
        judgePress(pad);
    } else if (!_expectedPads.empty()) {
        // Before the first column's window nothing is expected, and a press kept that long would answer
        // for the column the moment it opened.
        _pressedPads.insert(pad);
    }
    return true;
}

void ClassManager::judgePress(int pad) {
    const BarId lane = getPadLook(pad).lane;
    if (const auto expected = std::ranges::find(_expectedPads, pad);
        _onTime && expected != _expectedPads.end()) {
        // Each chord has the whole window to itself, however long the ones before it stayed open.
        if (!std::exchange(_chordBegun, true)) _chordTimer = 0;
        _expectedPads.erase(expected);
        registerHit(lane, HitState::Hit, false);
    }

    if (_expectedPads.empty()) {
        animateNeedle(HitState::Hit);
        leaveColumn();
    } else if (!_onTime) {
        _chordBegun = false;
        registerHit(lane, HitState::Miss, true);
        animateNeedle(HitState::Miss);
    }
}

void ClassManager::checkPresses(float seconds) {
    const bool chordOpen = _continuous ? _chordBegun : !_pressedPads.empty() && !_expectedPads.empty();
    if (!chordOpen || !isJudging()) return;
    _chordTimer += seconds;
    const bool allPressed = !_continuous && _pressedPads.size() >= countExpectedDrums();
    if (!allPressed && _chordTimer < kChordWindowSeconds) return;

    _chordTimer = 0;
    _continuous ? missRestOfChord() : validateStaticPresses();
}

size_t ClassManager::countExpectedDrums() const {
    // A step that a lesson lists twice is still one drum to press.
    return std::set(_expectedPads.begin(), _expectedPads.end()).size();
}

void ClassManager::missRestOfChord() {
    for (const int pad : std::exchange(_expectedPads, {}))
        registerHit(getPadLook(pad).lane, HitState::Miss, false);
    animateNeedle(HitState::Miss);
    _chordBegun = false;
}

void ClassManager::validateStaticPresses() {
    const std::set<int> pressed = std::exchange(_pressedPads, {});
    if (!hasCurrentColumn() || pressed != std::set(_expectedPads.begin(), _expectedPads.end())) {
        return animateNeedle(HitState::Miss);
    }
    for (const int pad : pressed) registerHit(getPadLook(pad).lane, HitState::Hit, false);
    _previousStepTime = getCurrentTime();
    _state = State::Play;
    animateNeedle(HitState::Hit);
    nextSteps();
}

void ClassManager::registerHit(BarId lane, HitState state, bool miss) {
    if (miss) {
        _timeGrid->indicateMiss(lane);
        calculateStepAccuracy(HitState::Miss);
    } else {
        TimeColumnComponent* column = getColumnFromPool();
        column->setHitState(lane, state);
        column->setBarColor(lane, TimeColumnComponent::BarColor::Neutral);
        if (state == HitState::Hit) calculateStepAccuracy(state);
    }
    BVEventBus::shared()->post(Event::Hit{state != HitState::None});
}

void ClassManager::animateNeedle(HitState state) {
    // By way of the neutral page, so that the same result flashes again.
    _timeGrid->getNeedle()->setPage("hit", static_cast<int>(HitState::None));
    _timeGrid->getNeedle()->setPage("hit", static_cast<int>(state));
}

void ClassManager::calculateStepAccuracy(HitState state) {
    const float accuracy = _continuous || _lesson.isDynamic ? 1 : takeTimingAccuracy();
    if (state == HitState::Hit) _accuracySum += accuracy;
    if (state == HitState::Miss && _accuracySum > 0) _accuracySum -= accuracy;
}

float ClassManager::takeTimingAccuracy() {
    const float taken = std::exchange(_timeTaken, 0.0f);
    // The first step has no interval to be measured by: it only starts the next one.
    if (std::exchange(_firstStepPending, false) || !hasCurrentColumn()) return 0;

    const float nominal = getCurrentTime() - _previousStepTime;
    const float deviation = std::abs(taken - nominal);
    if (deviation <= _hitWindow / 2 || nominal + deviation <= 0) return 1;
    return nominal / (nominal + deviation);
}

float ClassManager::scorePerformance() const {
    const auto count =
        _lesson.isDynamic || _continuousSetting ? std::ssize(_lesson.steps) : std::ssize(_columns) - 1;
    // A grid that waits on a lesson's only column lets the run end in one way only: played.
    const float score = count > 0 ? _accuracySum * kPerfectScore / static_cast<float>(count) : kPerfectScore;
    BVDebug::log("TBXClassManager", "Got accuracy of: " + std::to_string(score));
    return score;
}

void ClassManager::finishClass() {
    BV_LOG_SCOPE();
    _listenEnded ? finishListening() : finishPlaying();
}

void ClassManager::finishListening() {
    resetCurrentLesson();
    isGuiding() ? showGuideInvitation() : showListenPlayOptions();
    BVDebug::log(BV_TAG, "END - Listen", true);
}

void ClassManager::finishPlaying() {
    // Written so that the arithmetic of absurd step times gives 0, never NaN.
    const float score = std::min(std::max(0.0f, scorePerformance()), kPerfectScore);
    const bool failed = score < PadsAppManager::kPassingScore;
    // The lessons that came, whatever the catalog announced.
    const auto lessonCount = static_cast<int>(std::ssize(_lessons));

    PadsAppManager* app = PadsAppManager::shared();
    app->scoreDrumLesson(_course, _lessonIndex, score);
    Analytics::lessonCompleted(_course, getLessonNumber(), score);
    BVEventBus::shared()->post(Event::ClassFinished{_lesson, score});
    if ((!failed || _firstGuide) && _lessonIndex + 1 < lessonCount)
        app->unlockDrumLesson(_course, _lessonIndex + 1);

    _state = State::Idle;
    stopPlayer();
    _endLesson->setAnimationParams({getLessonNumber(), lessonCount, score, failed, _firstGuide});
    showEndOfLesson();
    _progressBar->setVisible(false);
}

}  // namespace tbx
