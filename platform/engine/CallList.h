#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

/// Callbacks that may add and remove one another while they run: one added during a round waits for
/// the next, and one removed is not called again.
template <class... Args>
class CallList {
public:
    Subscription add(std::function<void(Args...)> call) {
        auto entry = std::make_shared<Entry>(Entry{std::move(call)});
        _entries->push_back(entry);
        return Subscription([list = std::weak_ptr(_entries), weak = std::weak_ptr(entry)] {
            const auto entries = list.lock();
            const auto ended = weak.lock();
            if (!entries || !ended) return;
            ended->active = false;
            std::erase(*entries, ended);
        });
    }

    void call(Args... args) const {
        const auto round = *_entries;
        for (const auto& entry : round) {
            if (entry->active) entry->call(args...);
        }
    }

    void clear() {
        for (const auto& entry : std::exchange(*_entries, {})) entry->active = false;
    }

private:
    struct Entry {
        std::function<void(Args...)> call;
        bool active = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
};

}  // namespace engine
