#pragma once

#include "ui/Object.h"

namespace support {

/// Where on the screen a finger plays that drum of a shipped skin. Mostly its middle, but the middle of the
/// ride is its bell, and that of the rim shot is the snare's head.
inline engine::Vec2 pointOnDrum(const ui::Object* drum) {
    const float down = drum->getName() == "rimshot" ? 0.98f : drum->getName() == "ride" ? 0.85f : 0.5f;
    return drum->localToGlobal({drum->getWidth() / 2, drum->getHeight() * down});
}

}  // namespace support
