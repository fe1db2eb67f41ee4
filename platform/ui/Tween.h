#pragma once

#include <functional>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "ui/Types.h"

namespace ui {

/// Eases a number or a point over time, for what a description cannot know in advance. It runs from `start`
/// until it completes, is killed, or its last holder lets go: keep it in a `RefPtr`.
class Tween : public engine::Ref {
public:
    static Tween* create(engine::Vec2 from, engine::Vec2 to, float seconds, Ease ease = Ease::Linear);
    static Tween* create(float from, float to, float seconds, Ease ease = Ease::Linear);
    bool init(engine::Vec2 from, engine::Vec2 to, float seconds, Ease ease);

    /// Every frame, the last time with exactly the end value.
    void setOnUpdate(std::function<void(Tween&)> callback) { _onUpdate = std::move(callback); }
    void setOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

    /// From the beginning, also when it is running.
    void start();
    /// Stops without completing.
    void kill() { _ticks.reset(); }
    bool isRunning() const { return static_cast<bool>(_ticks); }

    engine::Vec2 getPoint() const { return _point; }
    float getValue() const { return _point.x; }

private:
    void advance(float seconds);

    engine::Vec2 _from, _to, _point;
    float _duration = 0, _elapsed = 0;
    Ease _ease = Ease::Linear;
    std::function<void(Tween&)> _onUpdate;
    std::function<void()> _onComplete;
    engine::Subscription _ticks;
};

}  // namespace ui
