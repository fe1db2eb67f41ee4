#pragma once

#include <string>

#include "Manager/Components/TBXInstrumentManager.h"
#include "engine/Lifetime.h"

namespace tbx {

class PadsComponent;

/// Plays an instrument from a pad grid. No screen shows one at present.
class PadsManager : public InstrumentManager {
public:
    PadsManager(PadsInstrument* instrument, std::string gridName)
        : InstrumentManager(instrument), _gridName(std::move(gridName)) {}

    /// Takes `PadsInitParams`. False when the view has no such grid.
    bool init(InitParams* params) override;
    using InstrumentManager::update;
    /// Takes `PadsUpdateParams`.
    void update(UpdateParams* params) override;

private:
    std::string _gridName;
    PadsComponent* _grid = nullptr;
    engine::Lifetime _alive;
};

}  // namespace tbx
