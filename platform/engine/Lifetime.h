#pragma once

#include <memory>
#include <utility>

namespace engine {

/// A member that makes callbacks safe to outlive their owner:
///
///     download(url, _alive.guard([this] { showKit(); }));
///
/// A guarded callback may travel through any thread, but must be called on the thread that destroys
/// the owner. One that touches nothing of its owner may be called on any thread, where the guard only says
/// whether it has been called off: an owner that goes or revokes meanwhile may still see it run once.
class Lifetime {
public:
    Lifetime() = default;
    /// A copy belongs to another owner.
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    /// `callback`, made to do nothing once the owner is gone or has called `revoke`.
    template <class Callback>
    auto guard(Callback callback) const {
        return [token = std::weak_ptr<char>(_token), callback = std::move(callback)](auto&&... args) {
            if (!token.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

    /// Disarms every callback guarded so far, as when a newer request replaces a pending one.
    void revoke() { _token = std::make_shared<char>(); }

private:
    std::shared_ptr<char> _token = std::make_shared<char>();
};

}  // namespace engine
