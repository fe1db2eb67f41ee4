#pragma once

#include <array>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

struct TimeColumnComponentParams : BVFairyComponentParams {
    /// From the top lane down.
    std::array<std::string, 4> bars = {"bar1", "bar2", "bar3", "bar4"};
};

/// One moment on the time grid, with a bar in each lane. A lane that does not exist is ignored.
class TimeColumnComponent : public BVFairyComponent {
public:
    enum class BarId { Cymbals, Toms, Snare, Kicks };
    /// The pages of a bar's controllers "color" and "hit". A neutral bar shows no note.
    enum class BarColor { Neutral, Cymbals, Snare, Kicks, Toms };
    enum class HitState { None, Hit, Miss };

    void resetInitialState();
    void setBarColor(BarId lane, BarColor color);
    void setHitState(BarId lane, HitState state);

protected:
    void onConstruct() override;

private:
    ui::Component* findBar(BarId lane) const;

    std::array<ui::Component*, 4> _bars{};
};

}  // namespace tbx
