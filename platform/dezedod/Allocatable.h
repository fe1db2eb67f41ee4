#pragma once

#include <memory>
#include <utility>

namespace dezedod::Dzi {

/// An object that the render thread may still be using when its owner lets go of it. It is made with
/// `allocate` and never deleted by hand: `destroy` gives it to the kit, which frees it when that is safe.
class Allocatable {
public:
    struct Destroyer {
        void operator()(Allocatable* object) const { object->destroy(); }
    };

    Allocatable() = default;
    Allocatable(const Allocatable&) = delete;
    Allocatable& operator=(const Allocatable&) = delete;

    virtual void destroy() = 0;

protected:
    friend class AudioGraph;
    virtual ~Allocatable() = default;
};

template <class T>
using Owned = std::unique_ptr<T, Allocatable::Destroyer>;

template <class T, class... Args>
Owned<T> allocate(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace dezedod::Dzi
