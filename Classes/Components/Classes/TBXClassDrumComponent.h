#pragma once

#include <functional>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// The mark on a drum that fills as its step in a lesson comes near. The drum that pins it chooses its
/// type and colour. Register it for the three "componentTimeCircle…" of "GlobalComponents".
class ClassDrumComponent : public BVFairyComponent {
public:
    /// The pages of the controllers "color" and "type".
    enum class ClassColor { Blue, Orange, Green, Pink };
    enum class Type { Drum, Pad };

    void setType(Type type);
    /// After `setType`, since the two choose the animations. An unknown colour counts as blue.
    void setColor(ClassColor color);
    /// Shows it, from empty at 0 to full at 1, when the step is due.
    void setProgress(float fraction);
    /// Fades it out, and then calls `hidden`. Ignored, `hidden` too, while it is fading already.
    void hideIndicator(const std::function<void()>& hidden);
    bool isHiding() const { return _hiding; }

protected:
    void onConstruct() override;

private:
    ui::Transition* _fill = nullptr;
    ui::Transition* _fillOut = nullptr;
    /// The time in `_fill` at which it is full.
    float _fullValue = 1;
    bool _hiding = false;
};

}  // namespace tbx
