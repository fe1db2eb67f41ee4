#pragma once

#include "ui/Component.h"

namespace ui {

/// One touch from its begin to its end. It keeps what it landed on alive, and decides whether it is a click
/// or a drag, and whose.
class Finger {
public:
    Finger(Root& root, int id, Object* origin, engine::Vec2 point);

    void begin();
    void move(engine::Vec2 point);
    void release(engine::Vec2 point) { end(point, false); }
    void cancel() { end(_point, true); }

private:
    /// An object and its parents, innermost first.
    using Path = engine::Vector<Object>;

    static Path getPathOf(Object* object);
    static Object* findTarget(const Path& path);
    static Object* findControl(const Path& path);

    Event makeEvent(EventType type, const Path& path) const;
    static void dispatch(Event event, const Path& path);
    /// `grabbed` is where the finger takes hold of a pane that it begins to drag.
    void followDrag(engine::Vec2 grabbed);
    void rollOver(Path path);
    void showPressed();
    bool presses(const Object* object) const;
    void end(engine::Vec2 point, bool cancelled);
    void click(const Path& released);

    Root& _root;
    int _id;
    engine::Vec2 _start, _point;
    Path _path, _over;
    /// Fixed at the begin, so that the end reports the same.
    Event _touch;
    engine::RefPtr<Component> _scrolled;
    bool _mayClick = true, _hasTravelled = false, _ended = false;
};

}  // namespace ui
