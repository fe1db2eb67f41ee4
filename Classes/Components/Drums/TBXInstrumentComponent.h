#pragma once

#include "Model/TBXPad.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// A surface of playable items, which it binds to a kit's pads.
class InstrumentComponent : public BVFairyComponent {
public:
    virtual bool initItems(const engine::Vector<Pad>& pads) = 0;
    /// After the kit has changed.
    virtual void updateItems(const engine::Vector<Pad>& pads) = 0;
};

}  // namespace tbx
