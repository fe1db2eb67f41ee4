#include "ui/Finger.h"

#include "ui/Button.h"
#include "ui/Description.h"
#include "ui/List.h"
#include "ui/Root.h"
#include "ui/Slider.h"

namespace ui {
namespace {

/// How far a finger may wander, in design units, and still be taken to stand still.
constexpr float kSlop = 12;

bool contains(const engine::Vector<Object>& path, const Object* object) {
    return std::find(path.begin(), path.end(), object) != path.end();
}

ScrollPane* getPaneOf(Object* object) {
    const auto* component = dynamic_cast<Component*>(object);
    return component ? component->getScrollPane() : nullptr;
}

}  // namespace

Finger::Finger(Root& root, int id, Object* origin, engine::Vec2 point)
    : _root(root), _id(id), _start(point), _point(point), _path(getPathOf(origin)) {
    _touch = makeEvent(EventType::TouchBegin, _path);
}

Finger::Path Finger::getPathOf(Object* object) {
    Path path;
    for (; object; object = object->getParent()) path.push_back(object);
    return path;
}

Object* Finger::findTarget(const Path& path) {
    // Down from the root's child, for as long as names lead along the path.
    auto step = path.rbegin() + (path.size() > 1);
    Object* target = *step;
    for (++step; step != path.rend(); ++step) {
        Object* object = *step;
        if (dynamic_cast<List*>(object->getParent())) {
            target = object;
        } else if (!object->getName().empty()) {
            if (dynamic_cast<Component*>(target)->findChild(object->getName()) != object) break;
            target = object;
        }
    }
    return target;
}

Object* Finger::findControl(const Path& path) {
    for (Object* object : path) {
        if (dynamic_cast<Button*>(object) || dynamic_cast<Slider*>(object)) return object;
    }
    return nullptr;
}

Event Finger::makeEvent(EventType type, const Path& path) const {
    return {.type = type,
            .target = findTarget(path),
            .origin = path.front(),
            .control = findControl(path),
            .touchId = _id,
            .position = _point};
}

void Finger::dispatch(Event event, const Path& path) {
    for (Object* object : path) {
        object->handleEvent(event);
        if (!event.stopped) object->emit(event);
    }
    for (Object* object : path) object->callListeners(event, true);
}

void Finger::begin() {
    // First of all: a drum must sound before anything else is done about the touch.
    dispatch(_touch, _path);
    if (_ended) return;
    for (Object* object : _path) {
        ScrollPane* pane = getPaneOf(object);
        if (pane && (pane->catchCoasting() || pane->_state == ScrollPane::State::Dragging)) _mayClick = false;
    }
    rollOver(_path);
}

void Finger::move(engine::Vec2 point) {
    if (point == _point) return;
    const engine::Vec2 previous = std::exchange(_point, point);
    _touch.position = point;
    _touch.type = EventType::TouchMove;
    const bool leavesSlop = !_hasTravelled && point.distance(_start) > kSlop;
    _hasTravelled = _hasTravelled || leavesSlop;
    dispatch(_touch, _path);
    if (_ended || !_hasTravelled) return;
    // The content follows from the edge of the slop: without a jump, yet with all of a fast first move. A
    // pane taken later, from another finger or once the finger turns to its axis, follows from the last
    // point.
    followDrag(leavesSlop ? _start + (point - _start) * (kSlop / point.distance(_start)) : previous);
    // Content that is dragged along under the finger is not being pointed at.
    rollOver(_scrolled ? Path() : getPathOf(_root.getObjectAt(point)));
}

void Finger::followDrag(engine::Vec2 grabbed) {
    if (_scrolled) return _scrolled->getScrollPane()->drag(_id, _point);
    if (dynamic_cast<Slider*>(_touch.control)) return;
    const bool horizontal = std::abs(_point.x - _start.x) > std::abs(_point.y - _start.y);
    for (Object* object : _path) {
        ScrollPane* pane = getPaneOf(object);
        if (!pane) continue;
        _mayClick = false;
        if (pane->canScroll(horizontal) && pane->beginDrag(_id, grabbed)) {
            _scrolled = &pane->_owner;
            return pane->drag(_id, _point);
        }
    }
}

void Finger::rollOver(Path path) {
    const Path before = std::exchange(_over, path);
    showPressed();
    const auto tell = [&](EventType type, const Path& these, const Path& butNot) {
        for (Object* object : these) {
            Event event{.type = type, .target = object, .origin = object, .touchId = _id, .position = _point};
            if (!contains(butNot, object)) object->emit(event);
        }
    };
    tell(EventType::RollOut, before, path);
    tell(EventType::RollOver, path, before);
}

bool Finger::presses(const Object* object) const {
    if (_ended) return false;
    for (Object* each : _path) {
        if (each == object)
            return dynamic_cast<Slider*>(_touch.control) || (_mayClick && contains(_over, object));
        // A button on a card is pressed without the card.
        if (each == _touch.control) break;
    }
    return false;
}

void Finger::showPressed() {
    for (Object* object : _path) {
        const auto* component = dynamic_cast<Component*>(object);
        Controller* pressed = component ? component->getController(kPressedController) : nullptr;
        if (!pressed) continue;
        pressed->setPage(std::ranges::any_of(_root._fingers,
                                             [&](const auto& each) { return each.second->presses(object); }));
    }
}

void Finger::end(engine::Vec2 point, bool cancelled) {
    _ended = true;
    _touch.position = _point = point;
    _touch.type = EventType::TouchEnd;
    _touch.cancelled = cancelled;
    if (_scrolled) _scrolled->getScrollPane()->endDrag(_id);
    // A button that shrinks when pressed may have slipped from under a finger that never moved.
    const Path released = point.distance(_start) <= kSlop ? _path : getPathOf(_root.getObjectAt(point));
    rollOver({});
    dispatch(_touch, _path);
    if (_mayClick && !cancelled) click(released);
}

void Finger::click(const Path& released) {
    Path path;
    for (auto step = _path.rbegin(); step != _path.rend() && contains(released, *step); ++step) {
        Object* object = *step;
        const Object* parent = path.empty() ? nullptr : path.front().get();
        if (object->getParent() != parent || !object->isShown() || !object->isTouchable()) break;
        path.insert(path.begin(), object);
    }
    // A button that the finger left, or that went away under it, was not meant as a click on its parents.
    if (path.empty() || (_touch.control && !contains(path, _touch.control))) return;
    const auto sounding = std::ranges::find_if(path, [](Object* each) { return !each->_sound.empty(); });
    if (sounding != path.end()) _root.playSoundAt((*sounding)->_sound);
    dispatch(makeEvent(EventType::Click, path), path);
}

}  // namespace ui
