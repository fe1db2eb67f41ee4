#include "brenlib/Misc/BVEventBus.h"

std::shared_ptr<EventBus> BVEventBus::shared() {
    static const auto bus = std::make_shared<EventBus>();
    return bus;
}

TokenHolder& TokenHolder::operator=(const TokenHolder& other) {
    if (_bus == other._bus) return *this;
    unsubscribeAll();
    _bus = other._bus;
    return *this;
}

void TokenHolder::unsubscribeAll() {
    _listening.reset();
    // The token goes too: a removal during a delivery is applied last, and would take later listeners
    // with it. On another bus the number would be somebody else's.
    const int token = std::exchange(_token, 0);
    if (token != 0 && _bus) _bus->unsubscribeAll(token);
}
