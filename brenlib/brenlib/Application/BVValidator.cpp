/*
 * Runs closures at once or keeps them for a later flush, with one mutex guarding the list and the
 * ids.
 */
#include "brenlib/Application/BVValidator.h"

#include <utility>

namespace brenlib {

uint32_t Validator::push(std::function<void()> closure) {
    const std::lock_guard lock(_mutex);
    if (_predicate()) {
        // Runs even while older closures are still kept, so it can overtake them.
        closure();
        return 0;
    }
    _invocations.push_back({_nextId, std::move(closure)});
    return _nextId++;
}

void Validator::erase(uint32_t id) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_invocations, [id](const Invocation& invocation) { return invocation.id == id; });
}

void Validator::flush() {
    const std::lock_guard lock(_mutex);
    // Empties the list before running anything, so ids handed out earlier no longer match in
    // erase.
    for (const Invocation& invocation : std::exchange(_invocations, {})) invocation.closure();
}

}  // namespace brenlib
