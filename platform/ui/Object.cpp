/*
 * Turns an object's lengths into a box, the box into a transform, and these into drawing, touch
 * tests and events. A changed length leads to a relayout, which stores the new box and then tells
 * the parent, while a change of look asks for a redraw. Reading and writing a property by name
 * share one mapping from names to members. Screen transforms are worked out by walking up the
 * parents on each call, so nothing here needs refreshing when a parent moves. Listeners are called
 * from a copy of their list, which lets them change it while they run.
 */
#include "ui/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "ui/Canvas.h"
#include "ui/Field.h"
#include "ui/PageBinding.h"
#include "ui/Root.h"
#include "ui/Syntax.h"

namespace ui {

using engine::Rect;
using engine::Size;
using engine::Transform;
using engine::Vec2;

// Held by shared pointers, so that the copy of the list in callListeners sees `removed` on a
// listener that was taken out during the same round. `observes` marks the ones from addObserver,
// which the removing methods pass over.
struct Object::Listener {
    EventType type;
    EventCallback callback;
    int tag = 0;
    bool observes = false;
    bool removed = false;
};

Object::Object() = default;
// Defaulted here because destroying `_pages` needs PageBinding to be a complete type.
Object::~Object() = default;

int Object::getDataAsInt() const {
    return syntax::parseInteger(_data).value_or(0);
}

// The tree.

Root* Object::getRoot() const {
    const Object* top = this;
    while (top->_parent) top = top->_parent;
    // Null while the topmost object is not a Root, as in a tree that is not attached to one.
    return dynamic_cast<Root*>(const_cast<Object*>(top));
}

void Object::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

void Object::onEnter() {
    _onStage = true;
}

void Object::onExit() {
    _onStage = false;
}

bool Object::isShownOnStage() const {
    return _onStage && isShown() && (!_parent || _parent->isShownOnStage());
}

// Layout.

Rect Object::getFrame() const {
    if (_frame) return _frame->_box;
    return _parent ? _parent->getContentFrame() : Rect{};
}

bool Object::isMirrored() const {
    return _isDescribedChild && _parent && _parent->_mirrors;
}

// Extents that are set are resolved first and handed to getNaturalSize, so a natural height can
// depend on a fixed width. With both set it is not called at all, and what it returns for an
// extent that is set is ignored.
Size Object::getSizeIn(Size frame) {
    std::optional<float> width, height;
    if (!_width.natural) width = _width.resolve(frame.width, 0);
    if (!_height.natural) height = _height.resolve(frame.height, 0);
    if (width && height) return {*width, *height};
    const Size natural = getNaturalSize(width, height);
    return {width.value_or(natural.width), height.value_or(natural.height)};
}

void Object::relayout() {
    const Rect frame = getFrame();
    const Size size = getSizeIn(frame.size());
    // A tween from a natural extent starts at what it came to.
    if (_width.natural) _width.units = size.width;
    if (_height.natural) _height.units = size.height;
    Rect box{_placedX.value_or(frame.x + _x.resolve(frame.width, size.width)),
             _placedY.value_or(frame.y + _y.resolve(frame.height, size.height)), size.width, size.height};
    // Measures the same distance from the right edge instead: in a frame from 0 to 200, a box 50
    // wide at 10 lands at 200 - 10 - 50 = 140. A position given by place is mirrored as well.
    if (isMirrored()) box.x = frame.maxX() - (box.x - frame.x) - box.width;
    if (box == _box) return;

    const bool resized = box.size() != _box.size();
    // Stored before anyone is told, since onSizeChanged and the parent may read the box. The
    // return above for an equal box keeps a relayout without effect from spreading through the
    // tree.
    _box = box;
    requestRedraw();
    if (resized) onSizeChanged();
    if (_parent) _parent->onChildBoxChanged(*this, resized);
}

// An empty value gives that axis back to the object's own length. While one is set, setX or setY
// still stores a new length, but the box does not follow it.
void Object::place(std::optional<float> x, std::optional<float> y) {
    _placedX = x;
    _placedY = y;
    relayout();
}

// Keeps the share of the frame and changes only the fixed part. With a share of 0.5, a frame of
// 200 and a wanted value of 130, the result is 30 units plus half the frame. Without a parent the
// share is dropped and the value is purely fixed.
Length Object::lengthFor(const Length& old, float value, float frame) const {
    const float ofFrame = _parent ? old.ofFrame : 0;
    return {value - ofFrame * frame, ofFrame};
}

void Object::setX(float x) {
    const Rect frame = getFrame();
    // The inverse of the mirroring in relayout: with a frame from 0 to 200 and a width of 50, an x
    // of 140 is stored as 10 from the right edge. It uses the present width, so a later change of
    // width moves the left edge and not the right one.
    _x = lengthFor(_x, isMirrored() ? frame.maxX() - x - _box.width : x - frame.x, frame.width);
    relayout();
}

void Object::setY(float y) {
    const Rect frame = getFrame();
    _y = lengthFor(_y, y - frame.y, frame.height);
    relayout();
}

void Object::setPosition(float x, float y) {
    setX(x);
    setY(y);
}

void Object::setHeight(float height) {
    _height = lengthFor(_height, height, getFrame().height);
    relayout();
}

void Object::setSize(float width, float height) {
    _width = lengthFor(_width, width, getFrame().width);
    // Lays out for both extents at once, so the width must be stored before this call.
    setHeight(height);
}

void Object::setScale(float x, float y) {
    // One notice under ScaleX covers both axes.
    assign(_scale, {x, y}, Property::ScaleX);
}

void Object::setPivot(float x, float y) {
    assign(_pivot, {x, y}, Property::PivotX);
}

Transform Object::getKeptShape() const {
    if (_stretches || !_parent) return {};
    // The parents map this object's frame to the screen by M: a turn (or a mirror) after a pure stretch
    // P = sqrt(M^T M), along whatever axes a turned parent gives it. K undoes P and scales by its smaller
    // stretch s, so M K is s times that turn, alike in every direction. The object's own rotation may come
    // before or after K: the result is the same.
    // With M^T M = [p q; q r], the two stretches multiply to the area that M gives a unit square and add up
    // to sqrt(p + r + 2 area); P^-1 = [r + area, -q; -q, p + area] / (sum area).
    const Transform outer = _parent->getTransformToScreen() * _parent->getContentTransform();
    const float p = outer.a * outer.a + outer.b * outer.b, q = outer.a * outer.c + outer.b * outer.d,
                r = outer.c * outer.c + outer.d * outer.d;
    // Parents that stretch evenly distort nothing. Returning the exact identity also keeps the
    // short way in getTransformToParent open.
    if (q == 0 && p == r) return {};
    const float area = std::abs(outer.a * outer.d - outer.b * outer.c);
    const float sum = std::sqrt(p + r + 2 * area);
    // A parent squeezed to nothing has no inverse, so the shape is left alone. Written as
    // negations, the tests also catch NaN.
    if (!(area > 0) || !(sum > 0)) return {};
    // The smaller root of t^2 - sum t + area = 0, in a form that does not subtract two nearly
    // equal numbers; max guards against a rounding error below zero when both stretches are equal.
    // For a parent scaled by (2, 1), p = 4, r = 1, area = 2 and sum = 3, so `smaller` is 1, k is
    // 1/6 and the result scales by (0.5, 1), which leaves 1 on both axes.
    const float smaller = 2 * area / (sum + std::sqrt(std::max(0.0f, sum * sum - 4 * area)));
    const float k = smaller / (sum * area);
    return {k * (r + area), -k * q, -k * q, k * (p + area), 0, 0};
}

Transform Object::getTransformToParent() const {
    const Transform kept = getKeptShape();
    const float turn = isMirrored() ? -1 : 1;
    // The offsets move only what is drawn and touched; `_box`, and with it the layout, does not
    // know of them.
    const Vec2 corner =
        _box.origin() + Vec2{turn * _offsetX.resolve(_box.width, 0), _offsetY.resolve(_box.height, 0)};
    if (_scale == Vec2{1, 1} && kept == Transform{} && _rotation == 0 && _skew == Vec2{})
        return Transform::translation(corner);

    const auto slope = [&](float degrees) {
        return std::tan(turn * degrees * std::numbers::pi_v<float> / 180);
    };
    const Vec2 pivot{_pivot.x * _box.width, _pivot.y * _box.height};
    // Read from right to left: the pivot goes to the origin, then come scale, skew, rotation and
    // the kept shape, and last the pivot returns to its place in the parent. The order matters, as
    // these steps do not commute in general.
    return Transform::translation(corner + pivot) * kept * Transform::rotation(turn * _rotation) *
           Transform{1, slope(_skew.y), slope(_skew.x), 1, 0, 0} * Transform::scale(_scale.x, _scale.y) *
           Transform::translation(pivot * -1);
}

Transform Object::getTransformToScreen() const {
    if (!_parent) return getTransformToParent();
    return _parent->getTransformToScreen() * _parent->getContentTransform() * getTransformToParent();
}

Rect Object::getScreenBox() const {
    return getTransformToScreen().apply(Rect{0, 0, _box.width, _box.height});
}

// Properties.

void Object::access(Property property, Field& field) {
    // A Field made from a value writes it into the member, and an empty one reads the member. A
    // property without a case leaves the field untouched.
    switch (property) {
        case Property::Width: return field(_width);
        case Property::Height: return field(_height);
        case Property::X: return field(_x);
        case Property::Y: return field(_y);
        case Property::ScaleX: return field(_scale.x);
        case Property::ScaleY: return field(_scale.y);
        case Property::Rotation: return field(_rotation);
        case Property::SkewX: return field(_skew.x);
        case Property::SkewY: return field(_skew.y);
        case Property::PivotX: return field(_pivot.x);
        case Property::PivotY: return field(_pivot.y);
        case Property::OffsetX: return field(_offsetX);
        case Property::OffsetY: return field(_offsetY);
        case Property::Alpha: return field(_alpha);
        case Property::Visible: return field(_visible);
        case Property::Stretch: return field(_stretches);
        case Property::Touchable: return field(_touchable);
        case Property::Color: return field(_color);
        case Property::Hit: return field(_hitArea);
        case Property::HitInsets: return field(_hitInsets);
        case Property::Sound: return field(_sound);
        case Property::Data: return field(_data);
        default: return;
    }
}

void Object::onPropertyChanged(Property property) {
    // Relies on the order of the enumerators: whatever stands up to Y is treated as a length that
    // needs a new layout.
    if (property <= Property::Y) return relayout();
    if (property != Property::Visible || !_parent) return requestRedraw();
    // Asked of the parent, because an object that has just been hidden fails its own
    // isShownOnStage test and would request nothing, leaving its last picture on the screen.
    _parent->requestRedraw();
    _parent->refreshLayout();
}

Value Object::getProperty(Property property) {
    Field field;
    access(property, field);
    return field.value();
}

void Object::setProperty(Property property, const Value& value) {
    Field field(value);
    access(property, field);
    if (field.changed()) onPropertyChanged(property);
}

void Object::setOwnProperty(Property property, const Value& value) {
    if (!_pages || !_pages->setOwnValue(property, value)) setProperty(property, value);
}

// Drawing and touching.

void Object::requestRedraw() const {
    // Its own alpha does not count: that may be what has just changed.
    for (const Object* parent = _parent; parent; parent = parent->_parent) {
        if (!(parent->_alpha > 0)) return;
    }
    if (isShownOnStage()) engine::Director::shared().requestRedraw();
}

void Object::render(const Canvas& parent) {
    if (!isShown() || !(_alpha > 0)) return;
    Canvas canvas{parent.renderer, parent.transform * getTransformToParent(), parent.tint};
    // Alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25. Values above 1 count as 1, so
    // a child cannot undo its parents' fading.
    canvas.tint[3] *= std::min(_alpha, 1.0f);
    draw(canvas);
}

bool Object::isInHitArea(Vec2 point) const {
    const Rect area{_hitInsets.left, _hitInsets.top, _box.width - _hitInsets.left - _hitInsets.right,
                    _box.height - _hitInsets.top - _hitInsets.bottom};
    if (!area.contains(point)) return false;
    const Vec2 offset = point - area.center();
    // Offsets are divided by the full width and height, so the rim lies at 0.5. In an area of 100
    // by 40, a point 30 across and 16 down from the centre gives 0.3 and 0.4, whose length of 0.5
    // is right on the rim.
    return _hitArea != HitArea::Ellipse || std::hypot(offset.x / area.width, offset.y / area.height) <= 0.5f;
}

Object* Object::findTouched(Vec2 point) {
    return isInHitArea(point) ? this : nullptr;
}

Object* Object::hitTest(Vec2 pointInParent) {
    if (!isShown() || !_touchable || !(_alpha > 0)) return nullptr;
    const Vec2 point = getTransformToParent().inverse().apply(pointInParent);
    // With Auto, findTouched alone decides, so it may let the point through. Any other hit area
    // first bounds what can be touched inside, and then the object itself catches a point that
    // nothing inner takes.
    if (_hitArea == HitArea::Auto) return findTouched(point);
    if (!isInHitArea(point)) return nullptr;
    Object* inner = findTouched(point);
    return inner ? inner : this;
}

// Listeners.

void Object::addListener(EventType type, EventCallback callback, int tag) {
    // Removal comes first even when the callback is empty, so adding an empty one under a tag just
    // clears that tag.
    if (tag != 0) removeListener(type, tag);
    if (callback) _listeners.push_back(std::make_shared<Listener>(type, std::move(callback), tag));
}

void Object::addClickListener(EventCallback callback, int tag) {
    addListener(EventType::Click, std::move(callback), tag);
}

void Object::addObserver(EventType type, EventCallback callback) {
    _listeners.push_back(std::make_shared<Listener>(type, std::move(callback), 0, true));
}

void Object::removeListener(EventType type, int tag) {
    std::erase_if(_listeners, [&](const auto& each) {
        // The assignment is meant: it marks the listener for a round already under way and also
        // decides the erasure. Tag 0 matches all untagged listeners of the type.
        return each->removed = each->type == type && each->tag == tag && !each->observes;
    });
}

void Object::removeListeners(EventType type) {
    std::erase_if(_listeners,
                  [&](const auto& each) { return each->removed = each->type == type && !each->observes; });
}

bool Object::hasListener(EventType type) const {
    return std::ranges::any_of(_listeners,
                               [&](const auto& each) { return each->type == type && !each->observes; });
}

void Object::callListeners(Event& event, bool observers) {
    if (_listeners.empty()) return;
    // A callback may drop the last other reference to this object, so one is held until the round
    // ends.
    const engine::RefPtr<Object> keep(this);
    // Iterating over the member itself would break once a callback adds or removes a listener.
    // Those added during the round wait for the next event, and one that removes itself stays
    // alive until its callback returns.
    const auto round = _listeners;
    for (const auto& listener : round) {
        if (listener->type != event.type || listener->observes != observers || listener->removed) continue;
        event.sender = this;
        listener->callback(event);
    }
}

void Object::emit(Event& event) {
    callListeners(event, false);
}

void Object::emit(EventType type) {
    Event event{.type = type, .target = this, .origin = this};
    emit(event);
}

}  // namespace ui
