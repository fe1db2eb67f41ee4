#pragma once

#include "Manager/Components/TBXManagerComponents.h"

class BVKit;

namespace tbx {

class ItemComponent;
class PadsInstrument;

/// The manager of a playable surface. The instrument is borrowed and must outlive it.
class InstrumentManager : public ManagerComponents {
public:
    explicit InstrumentManager(PadsInstrument* instrument) : _instrument(instrument) {}

    using ManagerComponents::update;
    virtual void update(BVKit*) {}
    /// Plays the item's pad, if it has one.
    virtual void itemPressed(ItemComponent* item);

    PadsInstrument* getPadsInstrument() const { return _instrument; }

protected:
    ui::Component* _view = nullptr;
    PadsInstrument* _instrument;
};

}  // namespace tbx
