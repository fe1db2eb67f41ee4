#pragma once

#include <map>
#include <string>

#include "Components/Drums/TBXDrumKitComponent.h"
#include "Components/Drums/TBXItemComponent.h"

namespace tbx {

/// A drum kit whose children are matched to pads by type and not by position. The bell is a part of its
/// ride, a `CymbalsComponent`, and the snare a part of its rim shot, a `SnareComponent`.
/// Needs `AttributeMapsManager::init`.
class RealisticDrumComponent : public DrumKitComponent {
public:
    bool initItems(const engine::Vector<Pad>& pads) override;
    void updateItems(const engine::Vector<Pad>& pads) override;

    /// By its realistic name; null when the surface has bound no such item.
    ItemComponent* getItem(const std::string& name) const;

private:
    void bind(ItemComponent* item, const std::string& type, Pad* pad);
    ItemComponent* getItemOfType(const std::string& type) const;

    std::map<std::string, engine::RefPtr<ItemComponent>> _items;
};

}  // namespace tbx
