#pragma once

#include <string>

#include "Model/TBXPad.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// One playable thing on an instrument surface, with the pad that it plays.
class ItemComponent : public BVFairyComponent {
public:
    /// What the surface calls the item when it binds it. Paths go by `ui::Object::getName`, which this
    /// leaves alone.
    std::string getName() const { return _itemName; }
    void setName(std::string name) { _itemName = std::move(name); }

    /// Null until one is bound.
    Pad* getPad() const { return _pad; }
    void setPad(Pad* pad) {
        _pad = pad;
        onPadSet();
    }

    /// Refreshes the item's look from its pad.
    virtual void update() {}

protected:
    virtual void onPadSet() {}

private:
    std::string _itemName;
    engine::RefPtr<Pad> _pad;
};

}  // namespace tbx
