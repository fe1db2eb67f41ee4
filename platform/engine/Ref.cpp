#include "engine/Ref.h"

namespace engine {
namespace {

std::atomic<size_t> liveCount{0};
thread_local std::vector<const Ref*> pool;

}  // namespace

Ref::Ref() {
    liveCount.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    liveCount.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::release() const {
    if (_references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // A destructor may hold its own object for a moment; that must not destroy it a second time.
    _references.store(1, std::memory_order_relaxed);
    delete this;
}

void Ref::autorelease() const {
    pool.push_back(this);
}

void Ref::drainPool() {
    // Destructors may autorelease in their turn.
    while (!pool.empty()) {
        for (const Ref* object : std::exchange(pool, {})) object->release();
    }
}

size_t Ref::getLiveCount() {
    return liveCount.load();
}

}  // namespace engine
