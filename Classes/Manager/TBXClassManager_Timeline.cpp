/*
 * Scrolls the columns of a drum lesson past a needle. Steps that share a time form one column,
 * `_clock` decides where a column belongs, and a pool of components is reused to draw them.
 * `moveStep` advances the clock and either waits at a column or leaves a missed one, while
 * `listenStep` plays the columns itself; both go on through `nextSteps` until `finishing` sets the
 * end. `_freezeOffset` holds the pixels by which the drawn columns are off the clock's position.
 * `calculateColumnsAndPositions` has to run before `resetCurrentLesson`, which draws from
 * `_columns`.
 */
#include <algorithm>

#include "Components/Classes/TBXTimeGridComponent.h"
#include "Components/Drums/TBXDrumIds.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/TBXClassDrumPool.h"
#include "Manager/TBXClassManager.h"
#include "brenlib/Misc/BVDebug.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

/// How long before its step an indicator begins to fill.
constexpr float kIndicatorLeadSeconds = 1.34f;
/// Where the column components that a short lesson does not need are put.
constexpr float kParkingX = 2000;

}  // namespace

ClassManager::PadLook ClassManager::getPadLook(int pad) {
    using Color = TimeColumnComponent::BarColor;
    struct Row {
        int first, last;
        PadLook look;
    };
    static constexpr Row kPadTable[] = {
        {DrumId::Crash1, DrumId::Bell, {BarId::Cymbals, Color::Cymbals}},
        {DrumId::Floor, DrumId::Tom3, {BarId::Toms, Color::Toms}},
        {DrumId::HiHatOpen, DrumId::HiHatClosed, {BarId::Cymbals, Color::Cymbals}},
        {DrumId::Rimshot, DrumId::Snare, {BarId::Snare, Color::Snare}},
        {DrumId::Kick1, DrumId::Kick2, {BarId::Kicks, Color::Kicks}},
    };
    for (const Row& row : kPadTable) {
        if (pad >= row.first && pad <= row.last) return row.look;
    }
    return {};
}

// Compares neighbouring steps only, so the steps must come sorted by time: times 1, 1, 2 give two
// columns. A column's x is its place at clock 0. With the needle at 100 and 200 pixels per second,
// a step at 1.5 s starts at 400 and meets the needle at clock 1.5.
void ClassManager::calculateColumnsAndPositions() {
    BV_LOG_SCOPE();
    _columns.clear();
    for (const DrumClass::Step& step : _lesson.steps) {
        if (_columns.empty() || _columns.back().steps.front().time != step.time) {
            _columns.push_back({{_timeGrid->getNeedle()->getX() + step.time * _pixelsPerSecond, 0}, {}});
        }
        _columns.back().steps.push_back(step);
    }
}

void ClassManager::resetCurrentLesson() {
    BV_LOG_SCOPE();
    _state = State::Idle;
    _clock = 0;
    _currentColumn = 0;
    _freezeOffset = 0;
    _trackJustStarted = _listenEnded = false;
    _onTime = _chordBegun = false;
    _expectedPads.clear();
    _pressedPads.clear();
    _accuracySum = _timeTaken = _previousStepTime = _chordTimer = 0;
    _firstStepPending = true;

    stopPlayer();
    showStopListenButton(false);
    _progressBar->setValue(0);
    _progressBar->setVisible(true);
    // Needs the clock and the freeze offset zeroed above, as `showColumn` places the components by
    // both.
    resetGrid();

    removeAllSteps();
    for (const auto& [id, drum] : _drums) drum->hideIndicator();
    for (const DrumClass::Step& step : getCurrentSteps()) pinIndicator(findDrum(step.pad), step.time);
}

void ClassManager::resetGrid() {
    _timeGrid->resetInitialState();
    _timeGrid->calculateBeatSpacing(_course->getBpm(), _pixelsPerSecond);
    int placed = 0;
    for (TimeColumnComponent* component : _timeGrid->getColumnPool()) {
        const bool needed = placed < std::ssize(_columns);
        component->setVisible(needed);
        needed ? showColumn(_columns[placed++], component) : component->setX(kParkingX);
    }
    _recycler = {};
    _recycler.setIndexTraxker(placed);
    _recycler.setRecyclingPosX(TimeGridComponent::kLeftEdge);
}

// The freeze offset is added so that a component refilled during a freeze lines up with the
// others, which `fixColumnFreezing` has already shifted.
void ClassManager::showColumn(const StepColumn& column, TimeColumnComponent* component) {
    component->setX(getScrolledX(column) + _freezeOffset);
    component->resetInitialState();
    for (const DrumClass::Step& step : column.steps) {
        const PadLook look = getPadLook(step.pad);
        component->setBarColor(look.lane, look.color);
    }
}

// Returns false while the column may not take the component. `column` must be an element of
// `_columns` itself, since its index comes from its address. With a pool of 8, column 10 waits
// until `_currentColumn` is at least 3, when column 2 has been left.
bool ClassManager::recycleColumn(const StepColumn& column, TimeColumnComponent* component) {
    // A long frame frees several components at once. Each column must still get the one that `getAt` will
    // mark, and only after the column that it shows now has been judged.
    const auto index = static_cast<int>(&column - _columns.data());
    const bool judged = index - std::ssize(_timeGrid->getColumnPool()) < _currentColumn;
    if (!judged || component != _timeGrid->getAt(index)) return false;
    showColumn(column, component);
    return true;
}

void ClassManager::enableRimshotIfNeeded() {
    BV_LOG_SCOPE();
    const bool needed = std::ranges::count(_lesson.steps, int{DrumId::Rimshot}, &DrumClass::Step::pad) > 0;
    needed ? _drumsManager->enableTemporaryRimshot() : _drumsManager->disableTemporaryRimshot();
}

TimeColumnComponent* ClassManager::getColumnFromPool() const {
    return _timeGrid->getAt(_currentColumn);
}

float ClassManager::getScrolledX(const StepColumn& column) const {
    return static_cast<float>(column.position.x - _pixelsPerSecond * _clock);
}

// Seconds allowed on either side of a column's time. A hit window of 0.2 s and a needle 20 pixels
// wide at 200 pixels per second give (0.2 + 0.1) / 2 = 0.15.
float ClassManager::getHitTolerance() const {
    return (_hitWindow + _timeGrid->getNeedle()->getWidth() / _pixelsPerSecond) / 2;
}

// The narrow test accepts from the column's time to half a hit window after it. The wide one
// accepts both sides and, as a side effect, loads the expected pads of the first column.
bool ClassManager::onTimeForStep(bool wide) {
    if (!hasCurrentColumn()) return false;
    const double late = _clock - getCurrentTime();
    if (!wide) return late >= 0 && late <= _hitWindow / 2;
    if (std::abs(late) > getHitTolerance()) return false;
    // Each later column is taken up when the one before it is left.
    if (_currentColumn == 0) getPadsFromSteps();
    return true;
}

void ClassManager::moveStep(float seconds) {
    if (_state == State::CountingDown) {
        if (_countedBeats > 0) moveElements(seconds);
        return;
    }
    // By the clock, not by having seen the window open: one long frame can jump it.
    while (_continuous && hasCurrentColumn() && _clock > getCurrentTime() + getHitTolerance()) leaveColumn();
    _onTime = onTimeForStep(true);
    if (_continuous || !hasCurrentColumn()) return moveElements(seconds);

    if (isCurrentColumnDue()) {
        fixColumnFreezing();
        _state = State::StaticWait;
        return;
    }
    // A grid that waits loses no time by stopping a long frame at the column, and need not jump back to it.
    const auto untilDue = static_cast<float>(getCurrentTime() - _clock);
    // The clock stops at most half a hit window after the column's time, the latest that the
    // narrow test of `onTimeForStep` accepts. With 0.05 s to go, a window of 0.2 s and a frame of
    // 0.5 s, it moves by 0.15 s.
    moveElements(std::min(seconds, untilDue + _hitWindow / 2));
}

// Shifts by the change in offset only, so repeated calls do not add up: an offset of 6 after 0
// moves the columns by 6, and 6 again by 0.
void ClassManager::fixColumnFreezing() {
    const float offset = _timeGrid->getNeedle()->getX() - getCurrentColumnPositionX();
    shiftColumns(offset - std::exchange(_freezeOffset, offset));
    updateClassIndicators();
}

void ClassManager::shiftColumns(float dx) {
    for (TimeColumnComponent* component : _timeGrid->getColumnPool()) component->setX(component->getX() + dx);
}

void ClassManager::moveElements(float seconds) {
    if (_state == State::Finishing && _clock >= _finishTime) {
        _state = State::Finished;
        return;
    }
    // Comes before the clock advances, because the components still stand at the old time. Later,
    // a refilled one would be placed for the new time and then shifted by `dx` as well.
    _recycler.manageNumberOfElements(
        _columns, _timeGrid->getColumnPool(),
        [this](const auto& column, auto* free) { return recycleColumn(column, free); });
    _clock += seconds;
    updateClassIndicators();

    const float dx = _pixelsPerSecond * seconds;
    // Also takes back the freeze offset, which returns the columns to where the clock puts them.
    shiftColumns(-dx - std::exchange(_freezeOffset, 0.0f));
    _timeGrid->updateTracking(dx);
}

void ClassManager::listenStep() {
    while (isCurrentColumnDue()) {
        for (const DrumClass::Step& step : _columns[_currentColumn].steps) {
            _drumsManager->activateItem(findDrum(step.pad));
            registerHit(getPadLook(step.pad).lane, HitState::Hit, false);
        }
        animateNeedle(HitState::Hit);
        nextSteps();
    }
}

void ClassManager::leaveColumn() {
    _onTime = _chordBegun = false;
    nextSteps();
}

void ClassManager::nextSteps() {
    for (const DrumClass::Step& step : _columns.at(_currentColumn).steps) {
        DrumComponent* drum = findDrum(step.pad);
        if (!drum) continue;
        drum->hideIndicator(
            _alive.guard([this, drum](ClassDrumComponent* indicator) { unpinIndicator(drum, indicator); }));
    }
    ++_currentColumn;
    if (!hasCurrentColumn()) return finishing();

    if (_state != State::Listening) {
        // `getPadsFromSteps` leaves a list alone that is not empty, so the pads of the column just
        // left must go first.
        _expectedPads.clear();
        getPadsFromSteps();
    }
    BVEventBus::shared()->post(Event::NextBar{_currentColumn});
}

void ClassManager::finishing() {
    BV_LOG_SCOPE();
    if (_state == State::Listening) _listenEnded = true;
    _state = State::Finishing;
    // Time for the last column to scroll to x 0, plus a hit window. From x 300 at 200 pixels per
    // second with a window of 0.2 s this is 1.7 s; at clock 10 the lesson ends at 11.7, or at its
    // duration if that is later.
    const float scrollOut = _timeGrid->getAt(_currentColumn - 1)->getX() / _pixelsPerSecond + _hitWindow;
    _finishTime = std::max<double>(_clock + scrollOut, _lesson.duration);
}

void ClassManager::getPadsFromSteps() {
    if (!_expectedPads.empty() || !hasCurrentColumn()) return;
    for (const DrumClass::Step& step : _columns[_currentColumn].steps) _expectedPads.push_back(step.pad);
}

// Pins the indicators anew from the current column on, using the time at which the columns are
// drawn. A step at 5 s begins to fill at 3.66 s and is half full at 4.33 s.
void ClassManager::updateClassIndicators() {
    removeAllSteps();
    const double shownTime = _clock - _freezeOffset / _pixelsPerSecond;
    for (auto column = _columns.begin() + _currentColumn; column < _columns.end(); ++column) {
        for (const DrumClass::Step& step : column->steps) {
            const auto filled = static_cast<float>(shownTime - (step.time - kIndicatorLeadSeconds));
            if (filled >= 0) setStepProgress(findDrum(step.pad), step, filled / kIndicatorLeadSeconds);
        }
    }
}

void ClassManager::removeAllSteps() {
    for (const auto& [id, drum] : _drums) {
        while (ClassDrumComponent* indicator = drum->getFirstClassIndicator())
            unpinIndicator(drum, indicator);
    }
}

void ClassManager::setStepProgress(DrumComponent* drum, const DrumClass::Step& step, float fraction) {
    if (ClassDrumComponent* indicator = pinIndicator(drum, step.time)) indicator->setProgress(fraction);
}

DrumComponent* ClassManager::findDrum(int pad) const {
    const auto found = _drums.find(pad);
    return found == _drums.end() ? nullptr : found->second.get();
}

ClassDrumComponent* ClassManager::pinIndicator(DrumComponent* drum, float time) {
    ClassDrumComponent* indicator = drum ? _drumPool->getComponent(drum->getClassIndicatorId()) : nullptr;
    if (indicator) drum->addClassIndicator(indicator, time);
    return indicator;
}

// Undoes `pinIndicator` in both the pool and the drum. The loop in `removeAllSteps` ends only
// because the drum gives up its indicator here.
void ClassManager::unpinIndicator(DrumComponent* drum, ClassDrumComponent* indicator) {
    _drumPool->returnComponent(indicator);
    drum->removeClassIndicator(indicator);
}

}  // namespace tbx
