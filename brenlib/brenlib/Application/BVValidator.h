#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace brenlib {

/// Holds closures back while a condition does not hold. Any thread. Closures run under the
/// validator's lock, so they must not call back into it.
class Validator {
public:
    explicit Validator(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    virtual ~Validator() = default;

    /// Runs `closure` now and returns 0 when the condition holds; else keeps it and returns its id.
    uint32_t push(std::function<void()> closure);
    void erase(uint32_t id);
    /// Runs what was kept, in order, whatever the condition says.
    void flush();

private:
    struct Invocation {
        uint32_t id;
        std::function<void()> closure;
    };

    std::function<bool()> _predicate;
    std::mutex _mutex;
    std::vector<Invocation> _invocations;
    uint32_t _nextId = 1;
};

}  // namespace brenlib
