#pragma once

#include "ui/Types.h"

/// The part of the screen that cut-outs and system bars leave free, in design units. Engine thread only.
class BVSafeArea {
public:
    /// The x of its left and right edge.
    static float left();
    static float right();
    /// How far it keeps from the top, as the host first reported it, and from the bottom.
    static float top();
    static float bottom();
    static float width();
    /// From `top` down to the bottom of the window.
    static float height();
    /// How far it keeps from each edge.
    static ui::Margin margin();
};
