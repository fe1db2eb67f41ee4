#pragma once

#include <atomic>
#include <utility>

namespace dezedod::Dzi {

/// Passes items between threads without a lock or an allocation, chained through their own `next`.
/// It has no capacity, so nothing is lost however long the taker stays away.
template <class Item>
class AtomicStack {
public:
    /// Any thread.
    void push(Item* item) {
        item->next = _top.load(std::memory_order_relaxed);
        while (!_top.compare_exchange_weak(item->next, item)) continue;
    }

    /// Hands over all that was pushed, oldest first. `take` may free an item, or push it elsewhere.
    template <class Take>
    void drain(Take take) {
        Item* oldest = nullptr;
        for (Item* item = _top.exchange(nullptr); item;) {
            Item* const earlier = std::exchange(item->next, oldest);
            oldest = std::exchange(item, earlier);
        }
        while (oldest) take(std::exchange(oldest, oldest->next));
    }

private:
    std::atomic<Item*> _top = nullptr;
};

}  // namespace dezedod::Dzi
