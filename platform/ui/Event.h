#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace ui {

class List;
class Object;

enum class EventType {
    /// The user moved a slider, switched a toggle or edited an input. Setting a value in code sends nothing.
    Changed,
    /// Enter in a text input.
    Submit,
    /// A container's scroll position moved, by a finger or by code.
    Scroll,
    /// A click on a row of a list, unless a slider or a button with a click listener inside the row took it.
    ItemClick,
    /// A finger came down on the object or slid onto it, and left it again.
    RollOver,
    RollOut,

    // These bubble from the touched object up to the root. Whatever a finger lands on gets its moves and its
    // end, wherever they happen.
    TouchBegin = 10,
    TouchMove = 11,
    TouchEnd = 12,
    /// After the end of a touch that did not scroll, to the objects under both its begin and its end.
    Click = 13,
};

struct Event {
    EventType type = EventType::Changed;
    /// The object whose listener is being called.
    Object* sender = nullptr;
    /// What was touched: the innermost object that a path of names leads back to, or a row of a list.
    Object* target = nullptr;
    /// The innermost object under the finger, named or not.
    Object* origin = nullptr;
    /// The innermost button or slider under the finger, if any.
    Object* control = nullptr;

    int touchId = -1;
    /// On the screen, in design units.
    engine::Vec2 position;
    /// A TouchEnd that was no release: the scene left, or the app went to the background.
    bool cancelled = false;

    /// For ItemClick: the row, and the index of the item that it shows.
    Object* item = nullptr;
    int itemIndex = -1;

    bool stopped = false;
    /// Keeps the event from the listeners of the sender's parents.
    void stopPropagation() { stopped = true; }
};

using EventCallback = std::function<void(Event&)>;

/// The engine's custom event for a finger that comes down on a row; its data is a `ListTouch`.
inline constexpr char kListTouchBeginEvent[] = "GListTouchBeginEvent";

struct ListTouch {
    List* list = nullptr;
    int itemIndex = -1;
};

}  // namespace ui
