#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "ui/Event.h"
#include "ui/Types.h"

namespace ui {

class Component;
class Field;
class Package;
class PageBinding;
class Root;
struct Canvas;

/// Anything in a UI tree: a box in its parent, with a look and listeners. Objects come from packages
/// (docs/ui-format.md) and are kept alive by their parent. The whole toolkit is for the engine thread only.
class Object : public engine::Ref {
public:
    Object();
    ~Object() override;
    bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// "ui://Package/Component" for an instance of a component, else empty.
    const std::string& getAddress() const { return _address; }
    /// 0 when the custom data is no integer.
    int getDataAsInt() const;

    Component* getParent() const { return _parent; }
    Root* getRoot() const;
    /// The object lives at least to the end of the frame, so a listener may remove its own.
    void removeFromParent();
    /// Whether it is in the tree of the running scene.
    bool isOnStage() const { return _onStage; }

    /// The box: its top left corner in the parent's content, before scale, rotation and scrolling.
    /// A value set while the object has a parent keeps following that parent's size, as it was described.
    float getX() const { return _box.x; }
    float getY() const { return _box.y; }
    float getWidth() const { return _box.width; }
    float getHeight() const { return _box.height; }
    engine::Vec2 getPosition() const { return _box.origin(); }
    engine::Size getSize() const { return _box.size(); }
    const engine::Rect& getBox() const { return _box; }
    void setX(float x);
    void setY(float y);
    void setHeight(float height);
    void setPosition(float x, float y);
    void setPosition(engine::Vec2 position) { setPosition(position.x, position.y); }
    void setSize(float width, float height);
    void setSize(engine::Size size) { setSize(size.width, size.height); }

    engine::Vec2 getScale() const { return _scale; }
    void setScale(float x, float y);
    /// What scale and rotation turn about, as fractions of the box; its centre at first.
    engine::Vec2 getPivot() const { return _pivot; }
    void setPivot(float x, float y);
    /// For an object that keeps its proportions (`stretch="false"`), the map in the parent's frame, about the
    /// pivot, that undoes what the parents stretch, however they are turned, so that it shrinks along the
    /// longer axis: a pure scale, with no offset. The identity for any other.
    engine::Transform getKeptShape() const;
    float getAlpha() const { return _alpha; }
    void setAlpha(float alpha) { assign(_alpha, alpha, Property::Alpha); }
    /// The fill of a shape, the tint of a picture, the colour of a text; a container multiplies its
    /// children's.
    engine::Color getColor() const { return _color; }
    void setColor(engine::Color color) { assign(_color, color, Property::Color); }

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { assign(_visible, visible, Property::Visible); }
    /// Visible, and not hidden by a controller's page.
    bool isShown() const { return _visible && _onShownPage; }
    /// On stage, and shown along with all its parents.
    bool isShownOnStage() const;
    bool isTouchable() const { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }

    /// The text of a text, or of a container's child "title"; other objects have none.
    virtual std::string getText() const { return {}; }
    virtual void setText(const std::string& /*text*/) {}

    /// Between the screen and the object's own box, whose top left corner is (0, 0).
    engine::Vec2 localToGlobal(engine::Vec2 point) const { return getTransformToScreen().apply(point); }
    engine::Vec2 globalToLocal(engine::Vec2 point) const {
        return getTransformToScreen().inverse().apply(point);
    }
    /// The upright rectangle that the box covers on the screen.
    engine::Rect getScreenBox() const;

    /// Listeners run in the order of adding, and may add or remove listeners and objects. A tag other than 0
    /// replaces the listener of that type and tag.
    void addListener(EventType type, EventCallback callback, int tag = 0);
    void addClickListener(EventCallback callback, int tag = 0);
    void removeListener(EventType type, int tag);
    void removeListeners(EventType type);
    bool hasListener(EventType type) const;
    /// Hears a bubbling event after all listeners, even when one of them stopped it.
    void addObserver(EventType type, EventCallback callback);

    /// Any attribute of a description; one that the object lacks reads as empty and is not written.
    Value getProperty(Property property);
    void setProperty(Property property, const Value& value);
    /// As the description would: pages that set the property still win while they are selected.
    void setOwnProperty(Property property, const Value& value);

protected:
    /// Overrides call the base, which passes the call on to the children.
    virtual void onEnter();
    virtual void onExit();

    // The rest is for the toolkit's own classes.

    /// Hands `field` the member that holds the property.
    virtual void access(Property property, Field& field);
    virtual void onPropertyChanged(Property property);
    virtual void onSizeChanged() {}
    /// The size of the content, for extents that are not set, given the ones that are.
    virtual engine::Size getNaturalSize(std::optional<float> /*width*/, std::optional<float> /*height*/) {
        return {};
    }
    virtual void draw(const Canvas& /*canvas*/) {}
    /// The innermost object that catches a finger at a point of this one's box.
    virtual Object* findTouched(engine::Vec2 point);
    /// The widget's own reaction, before its listeners; called for stopped events too.
    virtual void handleEvent(Event& /*event*/) {}

    template <class T>
    void assign(T& member, const T& value, Property property) {
        if (member == value) return;
        member = value;
        onPropertyChanged(property);
    }
    /// Works the box out again from its lengths.
    void relayout();
    void requestRedraw() const;
    /// Calls this object's listeners only.
    void emit(Event& event);
    void emit(EventType type);
    bool isInHitArea(engine::Vec2 point) const;
    bool hasNaturalExtent() const { return _width.natural || _height.natural; }
    /// The package that the object was built from, through which it finds what it names; null if made in
    /// code.
    const std::shared_ptr<const Package>& getPackage() const { return _package; }

    HitArea _hitArea = HitArea::Auto;

private:
    friend class Builder;
    friend class Component;
    friend class Finger;
    friend class List;
    friend class Loader;
    friend class PageBinding;
    friend class Root;
    friend class ScrollPane;
    friend class Slider;
    friend class Transition;
    struct Listener;

    engine::Rect getFrame() const;
    engine::Size getSizeIn(engine::Size frame);
    bool isMirrored() const;
    Length lengthFor(const Length& old, float value, float frame) const;
    /// Where a stacking parent puts the object, in place of its own position.
    void place(std::optional<float> x, std::optional<float> y);
    engine::Transform getTransformToParent() const;
    engine::Transform getTransformToScreen() const;
    void render(const Canvas& parent);
    Object* hitTest(engine::Vec2 pointInParent);
    void callListeners(Event& event, bool observers);

    // Declared first to go last: controllers, rules and transitions point into the package.
    std::shared_ptr<const Package> _package;
    std::string _name, _address, _data, _sound;
    Component* _parent = nullptr;
    /// The sibling that the lengths refer to in place of the parent.
    engine::RefPtr<Object> _frame;
    Length _x, _y, _width{.natural = true}, _height{.natural = true}, _offsetX, _offsetY;
    std::optional<float> _placedX, _placedY;
    engine::Rect _box;
    engine::Vec2 _scale{1, 1}, _pivot{0.5f, 0.5f}, _skew;
    float _rotation = 0, _alpha = 1;
    engine::Color _color;
    Margin _hitInsets;
    bool _visible = true, _onShownPage = true, _stretches = true, _touchable = true, _onStage = false;
    bool _isFrame = false, _isDescribedChild = false;
    std::vector<std::shared_ptr<Listener>> _listeners;
    std::unique_ptr<PageBinding> _pages;
};

}  // namespace ui
