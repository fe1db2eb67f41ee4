#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Components/Classes/TBXTimeColumnComponent.h"

namespace tbx {

struct TimeGridComponentParams : BVFairyComponentParams {
    std::string needle = "needle";
    std::string progress = "progressClass";
    /// The needle's x.
    int startOffset = 248;
};

/// The four lanes on which a lesson's steps scroll towards the needle. Its columns, miss markers and beat
/// lines are the children "col0", "wrongCol0", "line0" and so on, used over and over.
class TimeGridComponent : public BVFairyComponent {
public:
    using BarId = TimeColumnComponent::BarId;

    /// What scrolls this far left is out of sight, and free to be used again.
    static constexpr float kLeftEdge = 38;

    void calculateNeedle();
    ui::Component* getNeedle() const { return _needle; }
    /// Whether it changed; the callback then runs.
    bool setStartOffset(int offset);
    void onStartOffsetChanged(std::function<void()> callback) { _onStartOffsetChanged = std::move(callback); }

    const std::vector<TimeColumnComponent*>& getColumnPool() const { return _columns; }
    /// The component that shows a lesson's column of that index, when its turn comes.
    TimeColumnComponent* getAt(int index) const { return _columns[index % _columns.size()]; }
    /// `index` is in the pool.
    void setBarColumnColor(int index, BarId lane, TimeColumnComponent::BarColor color);
    void setHitState(int index, BarId lane, TimeColumnComponent::HitState state);
    /// Clears the columns, and takes the miss markers off.
    void resetInitialState();

    /// Puts the beat lines where a run starts.
    void calculateBeatSpacing(float bpm, float pixelsPerSecond);
    /// Leaves a marker at the needle, unless all are on the grid already.
    void indicateMiss(BarId lane);
    /// Scrolls the beat lines and the miss markers to the left.
    void updateTracking(float dx);

protected:
    void onConstruct() override;

private:
    void freeMarker(TimeColumnComponent* marker);

    std::function<void()> _onStartOffsetChanged;
    int _startOffset = 0;
    ui::Component* _needle = nullptr;
    std::vector<TimeColumnComponent*> _columns;
    std::vector<TimeColumnComponent*> _freeMarkers;
    std::vector<TimeColumnComponent*> _markersInUse;
    std::vector<ui::Object*> _beatLines;
    float _beatSpacing = 0;
};

}  // namespace tbx
