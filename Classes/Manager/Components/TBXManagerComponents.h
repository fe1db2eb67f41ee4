#pragma once

#include "Model/TBXPad.h"

namespace ui {
class Component;
}

namespace tbx {

class PadsKit;

/// A manager reads these records during the call and copies what it needs.
struct InitParams {
    virtual ~InitParams() = default;

    /// The root of the scene that owns the manager.
    ui::Component* view = nullptr;
};

struct PadsInitParams : InitParams {
    /// In kit order; empty while no kit is loaded.
    engine::Vector<Pad> pads;
};

struct UpdateParams {
    virtual ~UpdateParams() = default;
};

struct PadsUpdateParams : UpdateParams {
    PadsKit* kit = nullptr;
    engine::Vector<Pad> pads;
};

/// Runs one region of a scene's view, such as the top bar or the drum kit.
class ManagerComponents {
public:
    virtual ~ManagerComponents() = default;

    /// Called once. False when the region could not be bound.
    virtual bool init(InitParams* params) = 0;
    /// Called after each kit load.
    virtual void update(UpdateParams* params) = 0;
};

}  // namespace tbx
