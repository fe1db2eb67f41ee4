#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A reference-counted object. Make one with `create` and keep it in a `RefPtr`; one that nobody
/// keeps is destroyed when its thread's pool drains: after the frame, or after the pool task.
class Ref {
public:
    Ref();
    /// A copy is a new object, with a count of its own.
    Ref(const Ref&) : Ref() {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref();

    void retain() const { _references.fetch_add(1, std::memory_order_relaxed); }
    void release() const;
    /// Hands one reference to the calling thread's pool.
    void autorelease() const;
    int getReferenceCount() const { return _references.load(); }

    /// Releases what the calling thread has autoreleased.
    static void drainPool();
    /// How many objects exist; a figure that grows from visit to visit is a leak.
    static size_t getLiveCount();

private:
    mutable std::atomic<int> _references{1};
};

/// Holds one reference. Converts to and from a plain pointer, which is how objects are passed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (_object) _object->release();
    }

    /// By value, so that the new object is retained before the old one is released.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    operator T*() const { return _object; }
    void reset() { *this = nullptr; }

private:
    T* _object = nullptr;
};

template <class T>
using Vector = std::vector<RefPtr<T>>;

template <class Key, class T>
using Map = std::unordered_map<Key, RefPtr<T>>;

/// Allocates a `T`, calls its `init(args...)` and autoreleases it; null when either fails.
/// A class that has nothing to initialise needs no `init`.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if constexpr (sizeof...(Args) > 0 || requires { object->init(); }) {
        if (!object->init(std::forward<Args>(args)...)) {
            object->release();
            return nullptr;
        }
    }
    object->autorelease();
    return object;
}

}  // namespace engine
