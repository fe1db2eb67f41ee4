/*
 * Tells a tap from a long press. A touch registers the item with `TouchManager` and reaches the
 * click listeners at once, so a press that goes on to lift the item has already counted as a tap.
 * `addPressedTime` then adds up the hold, and past the limit it marks the item as lifted and posts
 * the event that the grid answers with a floating copy.
 */
#include "Components/Grid/TBXRepositionableComponent.h"

#include "Components/Grid/TBXTouchManager.h"
#include "Events/TBXEvents.h"
#include "brenlib/Misc/BVEventBus.h"

namespace tbx {
namespace {

constexpr float kLongPressSeconds = 1;

void assign(ItemComponent& item, std::string name, Pad* pad) {
    item.setName(std::move(name));
    item.setPad(pad);
    item.update();
}

}  // namespace

bool RepositionableComponent::init(const std::string& controllerName) {
    _controllerName = controllerName;
    return ItemComponent::init(nullptr);
}

void RepositionableComponent::onConstruct() {
    ItemComponent::onConstruct();
    configEvents();
}

void RepositionableComponent::configEvents() {
    addListener(ui::EventType::TouchBegin, [this](ui::Event& touch) { onTouchBegin(touch); });
    addListener(ui::EventType::TouchMove, [this](ui::Event& touch) { onTouchMove(touch); });
    addListener(ui::EventType::TouchEnd, [this](ui::Event&) { onTouchEnd(); });
}

void RepositionableComponent::onTouchBegin(ui::Event& touch) {
    _pressed = true;
    _touchId = touch.touchId;
    TouchManager::addTouch(this, touch);
    if (!TouchManager::isMotionState()) {
        showPressed(true);
        for (const auto& listener : _clickListeners) listener(touch);
    }
    for (const auto& listener : _pressedListeners) listener(getName(), true);
}

void RepositionableComponent::onTouchMove(const ui::Event& touch) {
    // Another finger on the same item has a different id, and its movements are ignored.
    if (!_pressed || touch.touchId != _touchId) return;
    TouchManager::addTouch(this, touch);
    showPressed(false);
    for (const auto& listener : _movementListeners) listener(touch.position);
}

void RepositionableComponent::onTouchEnd() {
    showPressed(false);
    _pressedTime = 0;
    _pressed = false;
    // Both the lifted mark and the motion state are cleared before the listeners run, so they
    // already see the drag as over.
    if (std::exchange(_move, false)) {
        TouchManager::setMotionState(false);
        for (const auto& listener : _releaseListeners) listener(true);
    }
    TouchManager::removeTouch(this);
}

void RepositionableComponent::addPressedTime(float seconds) {
    // This pauses the count without resetting it: after 0.6 seconds alone and a second finger that
    // comes and goes, a little over 0.4 more lifts the item.
    if (TouchManager::getTouchs().size() > 1 || TouchManager::isMotionState() || !_pressed || _move) return;
    _pressedTime += seconds;
    if (_pressedTime <= kLongPressSeconds) return;
    showPressed(false);
    // Set before the event is posted, because `createNewItem` turns away an item whose `isMove` is
    // false.
    _move = true;
    TouchManager::setMotionState(true);
    const engine::Vec2 position = TouchManager::getTouch(this).position;
    BVEventBus::shared()->post(Event::UpdateRepositionableComponent{this, position.x, position.y});
}

void swap(ItemComponent* a, const ItemComponent* b) {
    if (a && b) assign(*a, b->getName(), b->getPad());
}

void swapBoth(ItemComponent* a, ItemComponent* b) {
    if (!a || !b) return;
    // Both are saved first, since the first `assign` overwrites them; the `RefPtr` keeps the pad
    // alive once `a` has let go of it.
    const std::string name = a->getName();
    const engine::RefPtr<Pad> pad = a->getPad();
    assign(*a, b->getName(), b->getPad());
    assign(*b, name, pad);
}

}  // namespace tbx
