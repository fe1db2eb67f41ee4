#pragma once

#include "engine/Geometry.h"
#include "engine/Subscription.h"

namespace ui {

class Component;

/// Scrolls the children of a component, by drag with inertia, by wheel and by code. The children's own
/// positions do not change. The component sends `EventType::Scroll` at every move.
class ScrollPane {
public:
    explicit ScrollPane(Component& owner) : _owner(owner) {}

    /// The point of the content at the view's top left; past the ends while pulled there.
    engine::Vec2 getPosition() const { return _position; }
    /// Kept inside the content. Takes the pane away from a finger that is dragging it.
    void setPosition(engine::Vec2 position, bool animated = false);
    void setX(float x, bool animated = false) { setPosition({x, _position.y}, animated); }
    void setY(float y, bool animated = false) { setPosition({_position.x, y}, animated); }
    engine::Size getViewSize() const;
    engine::Size getContentSize() const;
    bool isMoving() const { return _state != State::Idle; }

private:
    friend class Component;
    friend class Finger;
    friend class Root;
    enum class State { Idle, Dragging, Coasting, Gliding };

    engine::Vec2 getRange() const;
    engine::Vec2 clamped(engine::Vec2 position) const;
    bool canScroll(bool horizontal) const;
    void moveTo(engine::Vec2 position);
    void enter(State state);
    void advance(float seconds);
    void coast(float seconds);
    void onContentChanged();
    void scrollByWheel(engine::Vec2 notches);

    /// A finger came down: stops the coasting, and tells whether it was fast enough to be meant as a stop.
    bool catchCoasting();
    /// False when another finger is dragging. Points are on the screen.
    bool beginDrag(int touchId, engine::Vec2 point);
    void drag(int touchId, engine::Vec2 point);
    void endDrag(int touchId);
    bool isDraggedBy(int touchId) const { return _state == State::Dragging && _touchId == touchId; }
    engine::Vec2 toContent(engine::Vec2 point) const;

    Component& _owner;
    State _state = State::Idle;
    engine::Vec2 _position, _velocity;
    /// Where the drag or glide began, and where the glide ends.
    engine::Vec2 _start, _goal;
    engine::Vec2 _grabbed, _lastFramePosition;
    float _glideTime = 0;
    int _touchId = -1;
    engine::Subscription _ticks;
};

}  // namespace ui
