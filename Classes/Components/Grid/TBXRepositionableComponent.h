#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Components/Drums/TBXItemComponent.h"

namespace tbx {

/// An item that a tap plays and a long press lifts. `TouchManager` times the press.
class RepositionableComponent : public ItemComponent {
public:
    using PressedListener = std::function<void(const std::string& itemName, bool pressed)>;
    /// On the screen, in design units.
    using MovementListener = std::function<void(engine::Vec2 position)>;
    using ReleaseListener = std::function<void(bool released)>;

    using BVFairyComponent::init;
    /// That controller is on page 1 while the item looks pressed.
    bool init(const std::string& controllerName = "button");

    void addPressedItemListener(PressedListener listener) {
        _pressedListeners.push_back(std::move(listener));
    }
    void addItemMovementListener(MovementListener listener) {
        _movementListeners.push_back(std::move(listener));
    }
    /// Only a lifted item is released.
    void addReleaseItemListener(ReleaseListener listener) {
        _releaseListeners.push_back(std::move(listener));
    }
    /// As the finger comes down, unless some item is being dragged.
    void addClickItemListener(ui::EventCallback listener) { _clickListeners.push_back(std::move(listener)); }

    /// Lifts the item once a lone finger has held it for long enough.
    void addPressedTime(float seconds);
    /// Whether it is lifted.
    bool isMove() const { return _move; }
    bool isPressed() const { return _pressed; }

protected:
    void onConstruct() override;
    void configEvents();

private:
    void onTouchBegin(ui::Event& touch);
    void onTouchMove(const ui::Event& touch);
    void onTouchEnd();
    void showPressed(bool pressed) { setPage(_controllerName, pressed ? 1 : 0); }

    std::string _controllerName;
    float _pressedTime = 0;
    bool _pressed = false;
    bool _move = false;
    int _touchId = -1;
    std::vector<PressedListener> _pressedListeners;
    std::vector<MovementListener> _movementListeners;
    std::vector<ReleaseListener> _releaseListeners;
    std::vector<ui::EventCallback> _clickListeners;
};

/// `a` takes the item name and pad of `b`. Nothing happens unless both exist.
void swap(ItemComponent* a, const ItemComponent* b);
/// The two exchange item names and pads.
void swapBoth(ItemComponent* a, ItemComponent* b);

}  // namespace tbx
