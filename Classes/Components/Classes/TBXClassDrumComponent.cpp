/*
 * Drives a lesson item's fill and fade-out animations. setColor picks both by the current type, so
 * setType has to come first; setProgress then shows a still frame of the fill.
 */
#include "Components/Classes/TBXClassDrumComponent.h"

#include <array>

namespace tbx {
namespace {

constexpr std::array kColorFills = {"animFillBlue", "animFillOrange", "animFillGreen", "animFillPink"};
constexpr const char* kFillOut = "animFillOut";

}  // namespace

void ClassDrumComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _fillOut = getTransition(kFillOut);
}

void ClassDrumComponent::setType(Type type) {
    setPage("type", static_cast<int>(type));
}

void ClassDrumComponent::setColor(ClassColor color) {
    size_t page = static_cast<size_t>(color);
    // A colour beyond the four fills falls back to the first.
    if (page >= kColorFills.size()) page = 0;
    setPage("color", static_cast<int>(page));

    const bool onPad = getPage("type") > static_cast<int>(Type::Drum);
    _fill = getTransition(onPad ? "animPadFill" : kColorFills[page]);
    _fillOut = getTransition(onPad ? "animPadFillOut" : kFillOut);
    if (_fill) _fullValue = _fill->getLabelTime("end");
}

void ClassDrumComponent::setProgress(float fraction) {
    setAlpha(1);
    // With the end label at 2 seconds, a fraction of 0.5 shows the frame at 1 second.
    if (_fill) _fill->showFrame(_fullValue * fraction);
}

void ClassDrumComponent::hideIndicator(const std::function<void()>& hidden) {
    // A call during a running fade is dropped, and its callback never runs.
    if (_hiding) return;
    _hiding = true;
    const auto finish = [this, hidden] {
        _hiding = false;
        if (hidden) hidden();
    };
    _fillOut ? _fillOut->play(finish) : finish();
}

}  // namespace tbx
