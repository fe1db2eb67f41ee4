#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ui/Description.h"
#include "ui/Package.h"

namespace ui {

/// The program's own classes for described objects.
struct Extensions {
    std::map<std::string, Package::ComponentFactory> components;
    Package::LoaderFactory loader;

    static Extensions& shared();
};

/// Turns elements into objects.
class Builder {
public:
    explicit Builder(std::shared_ptr<const Package> package) : _package(std::move(package)) {}

    /// Autoreleased, and added to `parent` when there is one.
    Object* build(const Element& element, Component* parent = nullptr);

private:
    /// An element and the components that it builds on, the innermost base first.
    using Layers = std::vector<const Element*>;

    static Object* instantiate(const Element& element);
    static void attach(Object& object, const Element& element, Component& parent);
    void apply(Object& object, const Setting& setting) const;
    void fill(Component& component, const Layers& layers);
    static void finish(Component& component, const Layers& layers);

    std::shared_ptr<const Package> _package;
};

}  // namespace ui
