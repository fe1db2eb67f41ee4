#pragma once

#include <functional>
#include <vector>

#include "Model/TBXDrumClass.h"
#include "engine/Geometry.h"

namespace tbx {

class TimeColumnComponent;

/// The steps of a lesson that fall together, and where they stand on the grid before it scrolls.
struct StepColumn {
    engine::Vec2 position;
    std::vector<DrumClass::Step> steps;
};

/// Hands the grid's few column components, as they scroll out, to the columns that are still to come.
class ComponentRecycler {
public:
    /// False leaves the column for another component, or another time.
    using Place = std::function<bool(const StepColumn&, TimeColumnComponent*)>;

    /// A component is free once its x is no greater.
    void setRecyclingPosX(float x) { _recyclingX = x; }
    /// The first column that has no component yet.
    void setIndexTraxker(int column) { _nextColumn = column; }
    /// `end`, which may be empty, hears the index of the first free component that is not needed any more.
    /// From then on this does nothing.
    void manageNumberOfElements(const std::vector<StepColumn>& columns,
                                const std::vector<TimeColumnComponent*>& components, const Place& place,
                                const std::function<void(int)>& end = {});

private:
    float _recyclingX = 0;
    int _nextColumn = 0;
    bool _finished = false;
};

}  // namespace tbx
