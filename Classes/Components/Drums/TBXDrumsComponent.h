#pragma once

#include <map>

#include "Components/Drums/TBXDrumComponent.h"
#include "Components/Drums/TBXDrumIds.h"
#include "Components/Drums/TBXDrumKitComponent.h"

namespace tbx {

/// The component "Main" of a skin (docs/skins.md).
class DrumsComponent : public DrumKitComponent {
public:
    /// The first pad goes to the drum with id 1, and so on. A pad without a drum is skipped, and a drum
    /// beyond the last pad keeps the one that it has.
    bool initItems(const engine::Vector<Pad>& pads) override;
    void updateItems(const engine::Vector<Pad>& pads) override;

    /// An entry for every `DrumId`; null where the skin lacks the drum.
    const std::map<int, DrumComponent*>& getDrums() const { return _drums; }

protected:
    void onConstruct() override;

private:
    std::map<int, DrumComponent*> _drums;
};

}  // namespace tbx
