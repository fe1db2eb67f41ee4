#pragma once

#include <array>
#include <atomic>
#include <cstddef>

/// A ring of fixed size from one sending thread to one receiving thread, which never waits for the
/// other, never allocates and never frees: the way for what the audio thread must hear from the engine
/// thread. Senders that take turns under a lock of their own count as one, and so do receivers.
template <typename Value, std::size_t Capacity>
class BVWaitFreeQueue {
    static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "a power of two, so that counts wrap");

public:
    /// Sender. A full queue keeps what it holds and refuses `value`.
    bool push(const Value& value) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == Capacity) return false;
        _slots[tail % Capacity] = value;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    /// Receiver. False when nothing was waiting.
    bool pop(Value& value) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        value = _slots[head % Capacity];
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

    static constexpr std::size_t capacity() { return Capacity; }

private:
    // Apart, so that the two threads do not pass one cache line to and fro on every value.
    static constexpr std::size_t kLine = 64;
    alignas(kLine) std::atomic<std::size_t> _head = 0;
    alignas(kLine) std::atomic<std::size_t> _tail = 0;
    alignas(kLine) std::array<Value, Capacity> _slots{};
};
