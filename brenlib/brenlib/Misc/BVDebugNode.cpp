/*
 * Draws its parent's bounds afresh at every update, so a change of size shows without anyone
 * reporting it.
 */
#include "brenlib/Misc/BVDebugNode.h"

namespace {

constexpr float kLineWidth = 2;

}  // namespace

BVDebugNode* BVDebugNode::create() {
    return engine::create<BVDebugNode>();
}

bool BVDebugNode::init() {
    if (!DrawNode::init(kLineWidth)) return false;
    update(0);
    scheduleUpdate();
    return true;
}

// Only stores the colours; they show from the next update on.
void BVDebugNode::setColors(engine::Color fill, engine::Color border) {
    _fillColor = fill;
    _borderColor = border;
}

void BVDebugNode::update(float seconds) {
    DrawNode::update(seconds);
    // Without a parent there are no bounds to follow.
    if (!getParent()) return;
    const engine::Size size = getParent()->getContentSize();
    const engine::Rect bounds{0, 0, size.width, size.height};
    // Removes the previous rectangles, which may have had another size.
    clear();
    drawSolidRect(bounds, _fillColor);
    drawRect(bounds, _borderColor);
    setContentSize(size);
}
