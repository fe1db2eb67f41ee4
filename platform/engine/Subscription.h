#pragma once

#include <functional>
#include <utility>

namespace engine {

/// Keeps a listener or a scheduled call going. It ends when this is destroyed, reset or assigned to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        Subscription ended(std::exchange(_cancel, std::exchange(other._cancel, nullptr)));
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(_cancel, nullptr)) cancel();
    }
    /// Lets it go on without a holder.
    void detach() { _cancel = nullptr; }
    explicit operator bool() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

}  // namespace engine
