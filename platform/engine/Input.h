#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

/// One finger. The left mouse button is a finger too.
struct TouchEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase = Phase::Began;
    /// The same from `Began` to `Ended` or `Cancelled`; free for another finger afterwards.
    int id = 0;
    Vec2 position;
};

/// The mouse moving with no button down, or its wheel turning.
struct MouseEvent {
    Vec2 position;
    /// In notches; positive scrolls towards the end of the content (right, down).
    Vec2 wheel;
};

enum class KeyCode { Back = 6, Backspace, Delete, Enter, Left, Right, Home, End };

struct KeyEvent {
    KeyCode code = KeyCode::Back;
    /// Repeats while an editing key is held.
    bool pressed = false;
};

/// Typed text, in UTF-8; arrives while `GLView::setTextInput` is on.
struct TextEvent {
    std::string text;
};

}  // namespace engine
