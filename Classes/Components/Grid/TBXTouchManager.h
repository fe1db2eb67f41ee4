#pragma once

#include <map>

#include "Components/Grid/TBXRepositionableComponent.h"

namespace engine {
class Scene;
}

namespace tbx {

/// Knows which repositionable items have a finger on them, and whether one is being dragged.
class TouchManager {
public:
    using Touches = std::map<engine::RefPtr<RepositionableComponent>, ui::Event, std::less<const void*>>;

    /// Times long presses while `scene` runs. False without one.
    static bool init(engine::Scene* scene);

    static void addTouch(RepositionableComponent* component, const ui::Event& touch);
    /// An empty event when it has none.
    static ui::Event getTouch(RepositionableComponent* component);
    static Touches getTouchs() { return TOUCH_IDS; }
    static void removeTouch(RepositionableComponent* component) { TOUCH_IDS.erase(component); }
    static void clearTouches() { TOUCH_IDS.clear(); }

    static void setMotionState(bool dragging) { MOTION_STATE = dragging; }
    static bool isMotionState() { return MOTION_STATE; }

private:
    static inline Touches TOUCH_IDS;
    static inline bool MOTION_STATE = false;
};

}  // namespace tbx
