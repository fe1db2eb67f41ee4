#pragma once

#include "Components/Drums/TBXInstrumentComponent.h"

namespace tbx {

/// A surface that is laid out for a right-handed drummer, and for a left-handed one when it has the
/// controller "leftHanded".
class DrumKitComponent : public InstrumentComponent {
public:
    ui::Controller* getSideController() const { return getController(kSideController); }
    /// 0 is right-handed, 1 left-handed.
    void setSideIndex(int side) { setPage(kSideController, side); }

private:
    static constexpr const char* kSideController = "leftHanded";
};

}  // namespace tbx
