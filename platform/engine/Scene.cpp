/*
 * Sizes a scene to the director's window before the base class initialises, and reads its run-time
 * class name from the C++ ABI.
 */
#include "engine/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Director.h"

namespace engine {

bool Scene::init() {
    setContentSize(Director::shared().getWinSize());
    return Node::init();
}

std::string Scene::getClassName() const {
    const char* raw = typeid(*this).name();
    // The demangler allocates with malloc, hence free; null means it failed, and the mangled name
    // is returned.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, nullptr), std::free);
    return demangled ? demangled.get() : raw;
}

}  // namespace engine
