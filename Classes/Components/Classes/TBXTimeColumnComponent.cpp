/*
 * Colours the four bars of one column and marks them hit or missed by selecting pages on them.
 * Both setters go through findBar and do nothing when it gives null, as it does for an unknown
 * lane.
 */
#include "Components/Classes/TBXTimeColumnComponent.h"

namespace tbx {

void TimeColumnComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& names = getParams<TimeColumnComponentParams>().bars;
    for (size_t lane = 0; lane < _bars.size(); ++lane) _bars[lane] = getChild<ui::Component>(names[lane]);
}

void TimeColumnComponent::resetInitialState() {
    for (const BarId lane : {BarId::Cymbals, BarId::Toms, BarId::Snare, BarId::Kicks}) {
        setBarColor(lane, BarColor::Neutral);
        setHitState(lane, HitState::None);
    }
}

void TimeColumnComponent::setBarColor(BarId lane, BarColor color) {
    // Lane and colour numbers differ, so neither can stand in for the other: Toms is lane 1 but
    // colour 4.
    if (ui::Component* bar = findBar(lane)) bar->setPage("color", static_cast<int>(color));
}

void TimeColumnComponent::setHitState(BarId lane, HitState state) {
    if (ui::Component* bar = findBar(lane)) bar->setPage("hit", static_cast<int>(state));
}

ui::Component* TimeColumnComponent::findBar(BarId lane) const {
    const auto index = static_cast<size_t>(lane);
    return index < _bars.size() ? _bars[index] : nullptr;
}

}  // namespace tbx
