/*
 * Creates pads and sets a pad's colour from a plain number, within bounds.
 */
#include "Model/TBXPad.h"

namespace tbx {

Pad* Pad::create() {
    return engine::create<Pad>();
}

void Pad::setColorIndex(int index) {
    const auto color = static_cast<Color>(index);
    // With `Green` as 0 and `None` as 4, 3 gives `Blue`, while -1 and 5 change nothing.
    if (color >= Color::Green && color <= Color::None) _colorIndex = color;
}

}  // namespace tbx
