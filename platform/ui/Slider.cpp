/*
 * Turns a finger's position into a fraction of the track and sets the value from it, following one
 * finger from touch to release and ignoring others meanwhile.
 */
#include "ui/Slider.h"

#include <algorithm>

namespace ui {

float Slider::getFractionAt(engine::Vec2 point) const {
    const Object* moving = getChild("grip") ? getChild("grip") : getChild("bar");
    const Component* holder = moving ? moving->getParent() : this;
    const engine::Rect track = moving ? moving->getFrame() : getContentFrame();
    const engine::Vec2 local = holder->getContentTransform().inverse().apply(holder->globalToLocal(point));
    // A vertical track counts up from its bottom edge: with y 10 and height 200, a finger at 60
    // gives (210 - 60) / 200 = 0.75.
    return _vertical ? (track.maxY() - local.y) / track.height : (local.x - track.x) / track.width;
}

void Slider::handleEvent(Event& event) {
    if (event.type == EventType::TouchBegin && event.control == this && _touchId < 0) {
        const Object* grip = getChild("grip");
        const bool holdsGrip = grip && grip->getScreenBox().contains(event.position);
        // With the value at 0.40 and the finger at 0.37 the offset is 0.03, so a move to 0.50 sets
        // 0.53.
        _gripOffset = holdsGrip ? getFraction() - getFractionAt(event.position) : 0;
        _touchId = event.touchId;
        if (holdsGrip) return;
    }
    if (event.touchId != _touchId) return;
    if (event.type == EventType::TouchEnd) _touchId = -1;
    if (event.type != EventType::TouchBegin && event.type != EventType::TouchMove) return;

    const double before = getValue();
    setValue(getMin() + (getMax() - getMin()) * (getFractionAt(event.position) + _gripOffset));
    if (getValue() != before) emit(EventType::Changed);
}

}  // namespace ui
