#pragma once

#include "ui/ProgressBar.h"

namespace ui {

/// A progress bar that a finger sets, anywhere on its box. Sends `EventType::Changed` at each step of a drag;
/// `EventType::TouchEnd` tells that the drag is over.
class Slider : public ProgressBar {
public:
    Slider() { _hitArea = HitArea::Box; }

protected:
    void handleEvent(Event& event) override;

private:
    float getFractionAt(engine::Vec2 point) const;

    int _touchId = -1;
    /// From the finger to the grip's centre, so that taking hold of the grip does not move it.
    float _gripOffset = 0;
};

}  // namespace ui
