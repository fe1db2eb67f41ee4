/*
 * Scrolls beat lines and miss markers across the grid and keeps the pool of step columns.
 * Construction collects the numbered children; calculateBeatSpacing must then place the lines
 * before updateTracking can wrap them. A miss marker moves from _freeMarkers to _markersInUse in
 * indicateMiss, and back through freeMarker once it scrolls off or the grid is reset.
 */
#include "Components/Classes/TBXTimeGridComponent.h"

#include <cmath>

namespace tbx {
namespace {

constexpr int kMostColumns = 16;
constexpr float kSecondsPerMinute = 60;

}  // namespace

void TimeGridComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<TimeGridComponentParams>();
    _startOffset = params.startOffset;
    _needle = getChild<ui::Component>(params.needle);

    for (int index = 0; index < kMostColumns; ++index) {
        const std::string number = std::to_string(index);
        if (auto* column = getChild<TimeColumnComponent>("col" + number)) _columns.push_back(column);
        if (ui::Object* line = getChild("line" + number)) _beatLines.push_back(line);
        auto* marker = getChild<TimeColumnComponent>("wrongCol" + number);
        // The first number without a marker ends the search, after its column and line have been
        // taken.
        if (!marker) break;
        freeMarker(marker);
    }
    resetInitialState();
}

void TimeGridComponent::calculateNeedle() {
    // The package draws the needle, like the columns, centred on its position.
    _needle->setHeight(getHeight() - getChild("lane1")->getY());
    _needle->setPosition(static_cast<float>(_startOffset), getHeight() / 2);
    _needle->setVisible(true);
}

bool TimeGridComponent::setStartOffset(int offset) {
    if (offset == _startOffset) return false;
    // The needle itself is not moved here; calculateNeedle applies the new offset.
    _startOffset = offset;
    if (_onStartOffsetChanged) _onStartOffsetChanged();
    return true;
}

void TimeGridComponent::setBarColumnColor(int index, BarId lane, TimeColumnComponent::BarColor color) {
    // Unlike getAt, this does not wrap the index: a number beyond the pool throws
    // std::out_of_range.
    _columns.at(index)->setBarColor(lane, color);
}

void TimeGridComponent::setHitState(int index, BarId lane, TimeColumnComponent::HitState state) {
    _columns.at(index)->setHitState(lane, state);
}

void TimeGridComponent::resetInitialState() {
    for (TimeColumnComponent* column : _columns) column->resetInitialState();
    for (TimeColumnComponent* marker : std::exchange(_markersInUse, {})) freeMarker(marker);
}

void TimeGridComponent::calculateBeatSpacing(float bpm, float pixelsPerSecond) {
    // 120 bpm at 200 pixels a second gives 60 / 120 * 200 = 100 pixels, so the lines stand at 0,
    // 100, 200 and so on.
    _beatSpacing = kSecondsPerMinute / bpm * pixelsPerSecond;
    float x = 0;
    for (ui::Object* line : _beatLines) {
        line->setX(x);
        line->setVisible(true);
        x += _beatSpacing;
    }
}

void TimeGridComponent::indicateMiss(BarId lane) {
    if (_freeMarkers.empty()) return;
    TimeColumnComponent* marker = _markersInUse.emplace_back(_freeMarkers.back());
    _freeMarkers.pop_back();
    marker->setVisible(true);
    marker->setHitState(lane, TimeColumnComponent::HitState::Miss);
    marker->setX(_needle->getX());
}

void TimeGridComponent::updateTracking(float dx) {
    // A line that leaves goes behind the last one, however many laps a long frame has cost.
    const float lap = _beatSpacing * static_cast<float>(_beatLines.size());
    for (ui::Object* line : _beatLines) {
        const float x = line->getX() - dx;
        line->setX(x > kLeftEdge || lap <= 0 ? x : kLeftEdge + lap - std::fmod(kLeftEdge - x, lap));
    }

    for (TimeColumnComponent* marker : _markersInUse) {
        marker->setX(marker->getX() - dx);
        // freeMarker hides the marker, which is how the erase below finds it; erasing here would
        // invalidate the loop.
        if (marker->getX() <= kLeftEdge) freeMarker(marker);
    }
    std::erase_if(_markersInUse, [](const TimeColumnComponent* marker) { return !marker->isVisible(); });
}

void TimeGridComponent::freeMarker(TimeColumnComponent* marker) {
    marker->resetInitialState();
    marker->setVisible(false);
    _freeMarkers.push_back(marker);
}

}  // namespace tbx
