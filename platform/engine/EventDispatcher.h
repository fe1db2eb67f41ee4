#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Subscription.h"

namespace engine {

/// Delivers named events to their listeners, and input to the nodes of the running scene, at once.
/// Engine thread only.
class EventDispatcher {
public:
    static EventDispatcher& shared();

    Subscription addCustomListener(const std::string& name,
                                   std::function<void(const std::any& data)> listener);
    /// Everybody's listeners of that name.
    void removeCustomListeners(const std::string& name);
    void dispatchCustomEvent(const std::string& name, const std::any& data = {});

    void dispatch(const TouchEvent& event);
    void dispatch(const MouseEvent& event);
    void dispatch(const KeyEvent& event);
    void dispatch(const TextEvent& event);
    /// Sends `Cancelled` for every finger that is down, and ignores the rest of it.
    void cancelTouches();

private:
    EventDispatcher();
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
