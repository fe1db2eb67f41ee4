/*
 * Runs a drag across the grid. The event of a long press shows the floating copy and starts a
 * timer on the scene; finger movements place the copy and choose a target, and the timer starts an
 * exchange once the copy has rested there. Release sends off the last flight and clears the drag.
 * Pads do not change places here: a flight is posted to the bus, and `ExchangeItemsManager` swaps
 * them when it lands, so `_movingPad` can run ahead of what the buttons hold.
 */
#include "Components/Grid/TBXPadsComponent.h"

#include <algorithm>

#include "Components/Grid/TBXExchangeItemsManager.h"
#include "Components/Grid/TBXTouchManager.h"
#include "Events/TBXEvents.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "ui/Package.h"

namespace tbx {
namespace {

/// The log tag, and the key of the scene's call that times the hovering.
constexpr char kName[] = "PadsComponent";

constexpr float kFloatingScale = 1.1f;
constexpr float kCopyAlpha = 0.9f;
constexpr float kExchangeDelaySeconds = 0.3f;
constexpr float kExchangeFlightSeconds = 0.3f;
constexpr float kReturnFlightSeconds = 0.2f;

void stopHoverTimer() {
    if (engine::Scene* scene = engine::Director::shared().getRunningScene()) scene->unschedule(kName);
}

void startFlight(ExchangeItems items, float duration) {
    // The event points at a parameter that dies with this call, so a listener has to copy the
    // record before `post` returns.
    BVEventBus::shared()->post(Event::CreationFinished{&items, duration});
}

}  // namespace

bool pointRectCollisionCheck(engine::Vec2 point, const Rect& rect) {
    return point.x >= rect.x && point.x <= rect.maxX() && point.y >= rect.y && point.y <= rect.maxY();
}

PadsComponent::~PadsComponent() {
    // The manager's listeners hold this grid as a plain pointer and must not outlive it.
    ExchangeItemsManager::forget(this);
}

bool PadsComponent::init(std::unique_ptr<PadsComponentParams> params) {
    _copyParams = std::move(params);
    return InstrumentComponent::init(nullptr);
}

void PadsComponent::onEnter() {
    InstrumentComponent::onEnter();
    // The key is the same for all grids, so this also ends a timer that another one left on the
    // running scene.
    stopHoverTimer();
}

// Binding.

bool PadsComponent::initItems(const engine::Vector<Pad>& pads) {
    initPads(pads);
    _events.listen<Event::UpdateRepositionableComponent>([this](const auto& event) { createNewItem(event); });
    ExchangeItemsManager::init(this);
    return true;
}

void PadsComponent::initPads(const engine::Vector<Pad>& pads) {
    // Starts from the buttons already found, so a second call adds no listener twice. It stops at
    // the first missing child: with 16 pads and only "pad0" to "pad11", `_pads` ends at 12 while
    // `_padCount` becomes 16, and `createNewItem` then refuses to lift.
    while (_pads.size() < pads.size()) {
        const std::string name = "pad" + std::to_string(_pads.size());
        auto* button = getChild<PadButton>(name);
        if (!button) break;
        button->setName(name);
        button->addPressedItemListener(
            [this](const std::string& itemName, bool) { _pressedName = itemName; });
        button->addItemMovementListener([this, button](engine::Vec2 position) {
            // Movement is also reported for a press that has not lifted its pad, and that must not
            // pull the copy along.
            if (button->isMove()) onDragged(position);
        });
        button->addReleaseItemListener([this](bool) { onReleased(); });
        _pads.push_back(button);
    }
    updatePads(pads);
}

void PadsComponent::updatePads(const engine::Vector<Pad>& pads) {
    _padCount = pads.size();
    for (size_t place = 0; place < _pads.size(); ++place) {
        _pads[place]->setPad(place < pads.size() ? pads[place].get() : nullptr);
        _pads[place]->update();
    }
}

// Copies.

PadButton* PadsComponent::createButton() const {
    if (!_copyParams) return nullptr;
    auto* button = ui::Package::create<PadButton>(_copyParams->packageName, _copyParams->componentName);
    // A copy is a full pad button with touch listeners of its own, and would otherwise react to
    // touches while it lies over the grid.
    if (button) button->setTouchable(false);
    return button;
}

PadButton* PadsComponent::createItem(const PadButton* original) const {
    PadButton* copy = createButton();
    if (!copy) return nullptr;
    // When the original is the floating copy, the flight home begins where the finger let go, at
    // the enlarged size.
    copy->setPosition(original->getPosition());
    copy->setSize(original->getSize());
    tbx::swap(copy, original);
    return copy;
}

void PadsComponent::createNewItem(const Event::UpdateRepositionableComponent& event) {
    auto* lifted = dynamic_cast<PadButton*>(event.component);
    // The bus is shared, so the component may be foreign to this grid. A failed cast gives null,
    // which `_pads` never contains, so `isMove` is not reached.
    if (_creating || std::ranges::count(_pads, lifted) == 0 || !lifted->isMove()) return;
    if (_padCount > _pads.size()) return;
    if (!_floatingCopy) _floatingCopy = createButton();
    if (!_floatingCopy) return;

    _floatingCopy->setPosition(lifted->getPosition());
    _floatingCopy->setSize(lifted->getWidth() * kFloatingScale, lifted->getHeight() * kFloatingScale);
    _floatingCopy->setAlpha(kCopyAlpha);
    tbx::swap(_floatingCopy, lifted);
    addChild(_floatingCopy);
    lifted->setColorId(PadButton::kVacantColorId);
    _creating = true;
    _movingPad = lifted;
    engine::Director::shared().getRunningScene()->schedule(
        kName, _alive.guard([this](float seconds) { addCollisionTime(seconds); }));
}

void PadsComponent::removeNewItem() {
    if (std::exchange(_creating, false)) removeChild(_floatingCopy);
}

// Dragging.

void PadsComponent::onDragged(engine::Vec2 position) {
    if (!_creating) return;
    // Up and to the left of the finger, which would otherwise hide it.
    _floatingCopy->setPosition(globalToLocal(position) -
                               engine::Vec2{_floatingCopy->getWidth(), _floatingCopy->getHeight()});
    checkCollision(_floatingCopy);
}

PadButton* PadsComponent::checkCollision(const PadButton* item) {
    // Edges count as inside, so a centre on the common edge of two touching pads goes to the one
    // that comes first in `_pads`.
    const auto under = std::ranges::find_if(_pads, [centre = item->getBox().center()](const PadButton* pad) {
        return pointRectCollisionCheck(centre, pad->getBox());
    });
    // The lifted pad's own place is no target. Over an unchanged target neither branch runs, so
    // the rest time goes on counting through small movements.
    if (under == _pads.end() || *under == _movingPad) {
        withoutCollision();
    } else if (*under != _collisionTarget) {
        onCollisionEnter(*under);
    }
    return _collisionTarget;
}

void PadsComponent::onCollisionEnter(PadButton* pad) {
    _colliding = true;
    _collisionTarget = pad;
    _collisionTime = 0;
}

void PadsComponent::withoutCollision() {
    resetCreationControls();
    _collisionTarget = nullptr;
}

void PadsComponent::resetCreationControls() {
    _colliding = false;
    _collisionTime = 0;
}

void PadsComponent::addCollisionTime(float seconds) {
    if (!TouchManager::isMotionState() || !_colliding) return;
    _collisionTime += seconds;
    // With calls 0.125 seconds apart, the third one brings the time to 0.375 and starts the
    // exchange, which clears the target and so cannot repeat.
    if (_collisionTime >= kExchangeDelaySeconds)
        createNewItemExchange(_collisionTarget, kExchangeFlightSeconds);
}

void PadsComponent::createNewItemExchange(PadButton* target, float duration) {
    PadButton* copy = _creating ? createItem(target) : nullptr;
    if (!copy) return;
    copy->setAlpha(kCopyAlpha);
    target->setColorId(PadButton::kVacantColorId);
    BVDebug::log(kName, "item de colisao " + copy->getName());
    startFlight({target, _movingPad, copy}, duration);
    // Back on top of the copy that has just taken off.
    removeChild(_floatingCopy);
    addChild(_floatingCopy);
    // Only now, since the flight needed the old place as its destination. A pad lifted from place
    // 0 that rests on 1 sends pad 1 to 0; resting on 2 next sends that pad to 1, so the pads along
    // the path each move up one place.
    _movingPad = target;
    withoutCollision();
}

void PadsComponent::onReleased() {
    // A drop on a target exchanges at once, however short the rest. Otherwise a copy flies home to
    // `_movingPad`, which after an exchange is the last place taken and not the first.
    if (_collisionTarget) {
        createNewItemExchange(_collisionTarget, kExchangeFlightSeconds);
    } else if (PadButton* copy = _creating ? createItem(_floatingCopy) : nullptr) {
        BVDebug::log(kName, "item " + copy->getName());
        startFlight({nullptr, _movingPad, copy}, kReturnFlightSeconds);
    }
    // After both branches, which need `_creating` and the floating copy.
    removeNewItem();
    withoutCollision();
    stopHoverTimer();
    _pressedName.clear();
}

}  // namespace tbx
