/*
 * Looks a skin's drums up once, by child name, and afterwards hands them pads by position in the
 * kit.
 */
#include "Components/Drums/TBXDrumsComponent.h"

namespace tbx {

void DrumsComponent::onConstruct() {
    DrumKitComponent::onConstruct();
    int id = DrumId::Crash1;
    for (const char* name : kDrumNames) _drums[id++] = getChild<DrumComponent>(name);
}

bool DrumsComponent::initItems(const engine::Vector<Pad>& pads) {
    updateItems(pads);
    return true;
}

void DrumsComponent::updateItems(const engine::Vector<Pad>& pads) {
    for (const auto& [id, drum] : _drums) {
        // Ids start at 1 and positions at 0: the snare, id 13, takes pads[12].
        const size_t position = id - DrumId::Crash1;
        if (!drum || position >= pads.size()) continue;
        drum->setPad(pads[position]);
        drum->setName(pads[position]->getType());
    }
}

}  // namespace tbx
