/*
 * Binds pads to drums through the realistic name that `AttributeMapsManager` gives for a pad's
 * type, and keeps the bound items in a map under that name. The first binding finds them among the
 * children, or inside the ride and the rim shot. Later updates look only in the map, so an item
 * that was not bound at first is passed over.
 */
#include "Components/Drums/TBXRealisticDrumComponent.h"

#include "Components/Drums/TBXCymbalsComponent.h"
#include "Components/Drums/TBXSnareComponent.h"
#include "Manager/TBXAttributeMapsManager.h"

namespace tbx {

bool RealisticDrumComponent::initItems(const engine::Vector<Pad>& pads) {
    Pad* bellPad = nullptr;
    Pad* snarePad = nullptr;
    for (Pad* pad : pads) {
        const std::string& type = pad->getType();
        if (type == "bell") {
            bellPad = pad;
        } else if (type == "snare") {
            snarePad = pad;
        } else if (const std::string name = AttributeMapsManager::getRealisticNameComponent(type);
                   !name.empty()) {
            bind(getChild<ItemComponent>(name), type, pad);
        }
    }
    if (!bellPad && !snarePad) return true;

    // Last, because a cymbal gives its bell away only once it has been named a ride.
    if (auto* ride = dynamic_cast<CymbalsComponent*>(getItemOfType("ride")))
        bind(ride->getCymbalsDome(), "bell", bellPad);
    if (auto* rim = dynamic_cast<SnareComponent*>(getItemOfType("rimshot")))
        bind(rim->getSnareHead(), "snare", snarePad);
    return true;
}

void RealisticDrumComponent::updateItems(const engine::Vector<Pad>& pads) {
    for (Pad* pad : pads) bind(getItemOfType(pad->getType()), pad->getType(), pad);
}

void RealisticDrumComponent::bind(ItemComponent* item, const std::string& type, Pad* pad) {
    if (!item) return;
    const std::string name = AttributeMapsManager::getRealisticNameComponent(type);
    // The name is in place before `setPad` runs `onPadSet`, and the pad before `update` draws from
    // it.
    item->setName(name);
    item->setPad(pad);
    item->update();
    // Types that share a realistic name share this entry, and the later binding replaces the
    // earlier.
    _items[name] = item;
}

ItemComponent* RealisticDrumComponent::getItem(const std::string& name) const {
    const auto found = _items.find(name);
    return found == _items.end() ? nullptr : found->second.get();
}

ItemComponent* RealisticDrumComponent::getItemOfType(const std::string& type) const {
    return getItem(AttributeMapsManager::getRealisticNameComponent(type));
}

}  // namespace tbx
