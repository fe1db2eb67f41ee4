/*
 * Turns a described element into a live object in a fixed order: pick the class, attach it to the
 * parent, add controllers, apply settings, build the children, bind pages, then add transitions.
 * An element may rest on a chain of bases, which `build` flattens into layers that later steps
 * walk base first, so that outer layers add to or override inner ones. `build` and `fill` call
 * each other, so a child is finished before its parent goes on.
 */
#include "ui/Builder.h"

#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Loader.h"
#include "ui/PageBinding.h"
#include "ui/Shape.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"

namespace ui {
namespace {

/// These are passed on to a child, which must exist first.
bool needsChildren(const Setting& setting) {
    return setting.property == Property::Title || setting.property == Property::Icon;
}

Object* createStandard(Kind kind) {
    switch (kind) {
        case Kind::Group: break;
        case Kind::Button: return engine::create<Button>();
        case Kind::Slider: return engine::create<Slider>();
        case Kind::Progress: return engine::create<ProgressBar>();
        case Kind::List: return engine::create<List>();
        case Kind::Loader: return engine::create<Loader>();
        case Kind::Image: return engine::create<Image>();
        case Kind::Rect: return Shape::create(Shape::Form::Rect);
        case Kind::Ellipse: return Shape::create(Shape::Form::Ellipse);
        case Kind::Text: return engine::create<Text>();
        case Kind::Input: return engine::create<TextInput>();
    }
    return engine::create<Component>();
}

}  // namespace

Extensions& Extensions::shared() {
    // Allocated once and not deleted, so factories can still be looked up while other static
    // objects are destroyed at exit.
    static auto& extensions = *new Extensions;
    return extensions;
}

Object* Builder::instantiate(const Element& element) {
    const Extensions& extensions = Extensions::shared();
    Object* object = element.kind == Kind::Loader && extensions.loader ? extensions.loader() : nullptr;
    // Goes from the element down to its innermost base, so the most specific registered address
    // wins; a factory that returns null leaves the choice to the next base.
    for (const Element* layer = &element; layer && !object; layer = layer->base) {
        const auto found = extensions.components.find(layer->address);
        // A copy, since a factory may replace itself.
        if (found != extensions.components.end()) object = Package::ComponentFactory(found->second)();
    }
    if (!object) return createStandard(element.kind);
    // Whatever its class, a component described as a button is touchable all over.
    if (element.kind == Kind::Button) object->_hitArea = HitArea::Box;
    return object;
}

void Builder::attach(Object& object, const Element& element, Component& parent) {
    object._isDescribedChild = true;
    // Looked up before the object joins `parent`, so a frame has to be built earlier than the
    // elements that refer to it; an empty or unknown name gives none.
    object._frame = parent.getChild(element.frame);
    if (object._frame) object._frame->_isFrame = true;
    parent.addChild(&object);
}

void Builder::apply(Object& object, const Setting& setting) const {
    object.setOwnProperty(setting.property, _package->localize(setting.property, setting.value));
}

Object* Builder::build(const Element& element, Component* parent) {
    Layers layers;
    // With C built on B, and B on A, this gives A, B, C, so `layers.back()` is the element itself.
    for (const Element* layer = &element; layer; layer = layer->base) layers.insert(layers.begin(), layer);
    Object* object = instantiate(element);
    auto* component = dynamic_cast<Component*>(object);
    object->_package = _package;
    object->_name = element.name;
    object->_address = element.address.empty() && element.base ? element.base->address : element.address;
    if (parent) attach(*object, element, *parent);

    // Controllers come before the settings, because a `Property::Page` setting selects pages by
    // controller name, and a name that is not found is skipped silently.
    for (const Element* layer : layers) {
        for (const ControllerData& controller : layer->controllers) {
            component->_controllers.push_back(std::make_unique<Controller>(*component, controller));
        }
    }
    for (const Setting& setting : element.settings) {
        if (!needsChildren(setting)) apply(*object, setting);
    }
    if (component) fill(*component, layers);

    const bool hasRules =
        std::ranges::any_of(layers, [](const Element* layer) { return !layer->rules.empty(); });
    if (hasRules || !element.shownWhen.empty())
        object->_pages = std::make_unique<PageBinding>(*object, layers);
    if (component) finish(*component, layers);
    return object;
}

void Builder::fill(Component& component, const Layers& layers) {
    // Held while children arrive, so that their changes do not arrange this component each time.
    // It must be cleared before `refreshLayout` below, which returns at once while it is set.
    component._arranging = true;
    for (const Element* layer : layers) {
        for (const Element& child : layer->children) build(child, &component);
    }
    for (const Setting& setting : layers.back()->settings) {
        if (needsChildren(setting)) apply(component, setting);
    }
    // Base first, so where two layers override the same property of one child, the outer value is
    // applied last and stands.
    for (const Element* layer : layers) {
        for (const auto& [path, settings] : layer->overrides) {
            Object* target = path.empty() ? &component : component.getChild(path);
            if (!target) continue;
            for (const Setting& setting : settings) apply(*target, setting);
        }
    }
    component._arranging = false;
    component.refreshLayout();
}

void Builder::finish(Component& component, const Layers& layers) {
    for (const Element* layer : layers) {
        for (const TransitionData& transition : layer->transitions) {
            component._transitions.push_back(std::make_unique<Transition>(component, transition));
        }
    }
    auto* button = dynamic_cast<Button*>(&component);
    if (button && layers.back()->selects) button->bindToPage(*layers.back()->selects);
    // Last, so that a subclass finds its children, controllers and transitions in place.
    component.onConstruct();
}

}  // namespace ui
