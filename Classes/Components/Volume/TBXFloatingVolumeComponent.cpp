/*
 * Moves a volume fader to the tracked drum and reports its changes together with that drum.
 * Tracking a drum loads its stored volume, plays the box out if it is visible, places it while it
 * is hidden and plays it in. Both transitions go through playTransition, which runs one at a time
 * and keeps only the newest request waiting. The fader runs from 0 to 100, but listeners get 0 to
 * 2.
 */
#include "Components/Volume/TBXFloatingVolumeComponent.h"

#include <algorithm>
#include <cmath>

#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "ui/Slider.h"

namespace tbx {
namespace {

constexpr engine::Color kLoudColor{252, 39, 51};
/// The fader's value for a drum that plays as it was sampled.
constexpr double kUnityValue = 50;
constexpr float kGapToDrum = 5;

}  // namespace

void FloatingVolumeComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _slider = getChild<ui::Slider>("n3");
    _bar = _slider->getChild("bar");
    _okButton = getChild("btnOk");
    _showTransition = getTransition("volumeIn");
    _hideTransition = getTransition("volumeOut");
    // Must be read before the first updateColor, which overwrites the bar's colour and mixes from
    // this one each time.
    _normalColor = _bar->getColor();
    _slider->addListener(ui::EventType::Changed, [this](ui::Event&) { updateColor(); });
}

void FloatingVolumeComponent::addChangedVolumeListener(const Listener& listener) {
    addVolumeListener(_slider, ui::EventType::Changed, listener);
}

void FloatingVolumeComponent::addFinishedVolumeListener(const Listener& listener) {
    addVolumeListener(_slider, ui::EventType::TouchEnd, listener);
}

void FloatingVolumeComponent::addClickButtonOKListener(const Listener& listener) {
    addVolumeListener(_okButton, ui::EventType::Click, listener);
}

void FloatingVolumeComponent::addVolumeListener(ui::Object* source, ui::EventType type,
                                                const Listener& listener) {
    source->addListener(type, [this, listener](ui::Event&) {
        // Checked when the event comes, so listeners may be added before any drum is tracked.
        if (_trackedDrum) listener(_trackedDrum, getVolume());
    });
}

void FloatingVolumeComponent::trackDrum(DrumComponent* drum) {
    _trackedDrum = drum;
    if (!drum) return hide({});

    if (const Pad* pad = drum->getPad())
        setVolume(PadsAppManager::shared()->getVolumeDrum(pad->getName(), nullptr, true));
    // Looks up _trackedDrum when it runs, not when it is made: if another drum is chosen while the
    // box is leaving, the box appears beside the newer one.
    const auto appear = [this] {
        updatePosition();
        show();
    };
    isVisible() ? hide(appear) : appear();
}

void FloatingVolumeComponent::show() {
    setVisible(true);
    playTransition(_showTransition, {});
}

void FloatingVolumeComponent::hide(const std::function<void()>& done) {
    playTransition(_hideTransition, [this, done] {
        setVisible(false);
        if (done) done();
    });
}

void FloatingVolumeComponent::playTransition(ui::Transition* transition, const std::function<void()>& done) {
    // Replaces the earlier callback even while a transition runs. With a show running, hide(a) and
    // then hide(b) end in one hide that calls b; a is never called.
    _transitionDone = done;
    if (_isPlayingTransition) {
        _queuedTransition = transition;
        return;
    }
    _isPlayingTransition = true;
    transition->play([this] {
        // The flag and the callback are cleared first, because `latest` may start the next
        // transition itself, as the callback of trackDrum does through show.
        _isPlayingTransition = false;
        const auto latest = std::exchange(_transitionDone, nullptr);
        if (_queuedTransition) return playTransition(std::exchange(_queuedTransition, nullptr), latest);
        if (latest) latest();
    });
}

void FloatingVolumeComponent::updatePosition() {
    if (!_trackedDrum || !getParent()) return;
    // Measured once and then kept. If no top bar was found it stays empty, counts as 0 below and
    // is looked for again next time.
    if (!_navHeight) getNavHeight();

    // By what is drawn: a drum or a box that keeps its proportions in a stretched kit covers less than its
    // box. The box's own scale is left out, since it may be on its way in or out.
    const engine::Rect drum = drawnInParent(*_trackedDrum);
    const engine::Vec2 pivot = getPivot();
    const engine::Size drawn = getKeptShape().apply(engine::Rect{0, 0, getWidth(), getHeight()}).size();
    // The gap between the box's corner and what it draws: a width of 100 drawn as 80 with pivot
    // 0.5 gives 10, which is taken off the final position.
    const engine::Vec2 fromBox{pivot.x * (getWidth() - drawn.width), pivot.y * (getHeight() - drawn.height)};
    const engine::Size room = getParent()->getSize();
    const float right = drum.maxX() + kGapToDrum;
    const float centred = drum.center().y - drawn.height / 2;
    const float top = std::max(_navHeight.value_or(0), 0.0f);
    // Right of the drum if there is room, else left. In a parent 1000 wide, a drum from 850 to 950
    // and a box of 120 would reach 1075, so the box goes to 725. Vertically it is centred on the
    // drum, held below the bar, or moved up to end at the parent's bottom.
    const engine::Vec2 place{
        right + drawn.width < room.width ? right : drum.x - drawn.width - kGapToDrum,
        centred + drawn.height < room.height ? std::max(centred, top) : room.height - drawn.height};
    setPosition(place - fromBox);
}

engine::Rect FloatingVolumeComponent::drawnInParent(const ui::Object& object) const {
    const engine::Rect screen = object.getScreenBox();
    const engine::Vec2 corners[] = {getParent()->globalToLocal(screen.origin()),
                                    getParent()->globalToLocal({screen.maxX(), screen.maxY()})};
    // Sorted, since a turned or mirrored parent can swap the corners. minmax returns references,
    // which hold because `corners` is a named array.
    const auto [left, right] = std::minmax(corners[0].x, corners[1].x);
    const auto [top, bottom] = std::minmax(corners[0].y, corners[1].y);
    return {left, top, right - left, bottom - top};
}

void FloatingVolumeComponent::getNavHeight() {
    auto* scene = dynamic_cast<BVBaseScene*>(engine::Director::shared().getRunningScene());
    const ui::Object* topBar = scene && scene->getView() ? scene->getView()->getChild("n70") : nullptr;
    if (topBar && getParent()) _navHeight = getParent()->globalToLocal({0, topBar->getScreenBox().maxY()}).y;
}

// A fader at 50 gives 1 and at 100 gives 2. Do not pass the result to setVolume, which expects the
// fader's own scale.
float FloatingVolumeComponent::getVolume() const {
    return static_cast<float>(_slider->getValue() / kUnityValue);
}

void FloatingVolumeComponent::setVolume(float value) {
    _slider->setValue(value);
    updateColor();
}

void FloatingVolumeComponent::updateColor() {
    // Up to 50 the boost is 0 and the bar keeps its normal colour; at 75 it is 0.5, halfway to the
    // loud one. It ends at 1, which keeps the mixed channels within a byte.
    const float boost = std::max(getVolume() - 1, 0.0f);
    const auto mix = [boost](float normal, float loud) {
        return static_cast<uint8_t>(std::lerp(normal, loud, boost));
    };
    _bar->setColor({mix(_normalColor.r, kLoudColor.r), mix(_normalColor.g, kLoudColor.g),
                    mix(_normalColor.b, kLoudColor.b)});
}

}  // namespace tbx
