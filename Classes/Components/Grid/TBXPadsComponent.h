#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Components/Drums/TBXInstrumentComponent.h"
#include "Components/Grid/TBXPadButton.h"
#include "brenlib/Misc/BVEventBus.h"
#include "engine/Lifetime.h"

namespace tbx {

namespace Event {
struct UpdateRepositionableComponent;
}

using Rect = engine::Rect;

/// Unlike `Rect::contains`, it counts all four edges in.
bool pointRectCollisionCheck(engine::Vec2 point, const Rect& rect);

/// Names the pad button that copies are made from.
struct PadsComponentParams {
    std::string packageName;
    std::string componentName;
};

/// A kit as a grid of pad buttons, its own children "pad0", "pad1" and so on. A lifted pad follows the finger
/// as a floating copy, and changes places with the pad that it rests on or is dropped on. None can be moved
/// without parameters, or with fewer buttons than pads: the saved layout would lack the rest.
class PadsComponent : public InstrumentComponent {
public:
    ~PadsComponent() override;
    using BVFairyComponent::init;
    bool init(std::unique_ptr<PadsComponentParams> params);

    bool initItems(const engine::Vector<Pad>& pads) override;
    void updateItems(const engine::Vector<Pad>& pads) override { updatePads(pads); }
    void initPads(const engine::Vector<Pad>& pads);
    void updatePads(const engine::Vector<Pad>& pads);
    /// In the order of their places.
    const std::vector<PadButton*>& getPads() const { return _pads; }
    /// The child named as the item that was pressed last; null after a drop.
    PadButton* getItemReposition() const { return getChild<PadButton>(_pressedName); }

    /// Shows the floating copy of a lifted pad.
    void createNewItem(const Event::UpdateRepositionableComponent& event);
    void removeNewItem();
    /// A copy of `original` in its place, not yet on the grid; null when none can be made.
    PadButton* createItem(const PadButton* original) const;

    /// The other pad under the centre of `item`, which becomes the target; null when there is none.
    PadButton* checkCollision(const PadButton* item);
    void onCollisionEnter(PadButton* pad);
    void withoutCollision();
    void resetCreationControls();
    /// Starts the exchange once the copy has rested on its target for long enough.
    void addCollisionTime(float seconds);
    /// Sends the target's pad flying to the lifted pad's place, and makes the target that place.
    void createNewItemExchange(PadButton* target, float duration);

protected:
    void onEnter() override;

private:
    PadButton* createButton() const;
    void onDragged(engine::Vec2 position);
    void onReleased();

    std::unique_ptr<PadsComponentParams> _copyParams;
    std::vector<PadButton*> _pads;
    /// Of the kit.
    size_t _padCount = 0;
    std::string _pressedName;
    /// The place that the lifted pad belongs to at the moment.
    engine::RefPtr<PadButton> _movingPad;
    engine::RefPtr<PadButton> _floatingCopy;
    /// Whether the floating copy is shown.
    bool _creating = false;
    PadButton* _collisionTarget = nullptr;
    bool _colliding = false;
    float _collisionTime = 0;
    TokenHolder _events;
    engine::Lifetime _alive;
};

}  // namespace tbx
