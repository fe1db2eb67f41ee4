#pragma once

#include <memory>

#include "brenlib/Misc/EventBus.h"

/// Keeps the process-wide bus, which belongs to the engine thread.
class BVEventBus {
public:
    static std::shared_ptr<EventBus> shared();
};

/// Listens on a bus for as long as it lives. Keep one as a member:
///
///     _events.listen<DbUpdated>([this](const DbUpdated&) { reload(); });
///
/// Once the holder is gone its listeners stay silent, even in a delivery that is under way, so they
/// may safely capture the owner.
class TokenHolder {
public:
    explicit TokenHolder(std::shared_ptr<EventBus> bus) : _bus(std::move(bus)) {}
    /// On the process-wide bus.
    TokenHolder() : TokenHolder(BVEventBus::shared()) {}
    TokenHolder(const TokenHolder&) = delete;
    /// Moves to the other's bus. On a different bus our listeners are dropped from the old one, and the
    /// next `listen` takes a token there.
    TokenHolder& operator=(const TokenHolder& other);
    ~TokenHolder() { unsubscribeAll(); }

    template <class Event>
    void listen(std::function<void(const Event&)> listener) {
        if (!_bus) return;
        if (_token == 0) _token = _bus->nextToken();
        if (!_listening) _listening = std::make_shared<bool>();
        _bus->listen<Event>(_token, [listening = std::weak_ptr(_listening),
                                     listener = std::move(listener)](const Event& event) {
            if (!listening.expired()) listener(event);
        });
    }

    template <class Event>
    void unsubscribe() {
        if (_token != 0 && _bus) _bus->unsubscribe<Event>(_token);
    }

    /// Silences every listener at once. The holder can listen again afterwards.
    void unsubscribeAll();

private:
    int _token = 0;
    std::shared_ptr<EventBus> _bus;
    std::shared_ptr<bool> _listening;
};
