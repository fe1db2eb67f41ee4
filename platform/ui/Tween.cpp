/*
 * Moves a point between two places as the scheduler ticks and reports to callbacks on the way; a
 * single number travels as the x of a point.
 */
#include "ui/Tween.h"

#include "engine/Scheduler.h"

namespace ui {

Tween* Tween::create(engine::Vec2 from, engine::Vec2 to, float seconds, Ease ease) {
    return engine::create<Tween>(from, to, seconds, ease);
}

Tween* Tween::create(float from, float to, float seconds, Ease ease) {
    return create({from, 0}, {to, 0}, seconds, ease);
}

bool Tween::init(engine::Vec2 from, engine::Vec2 to, float seconds, Ease ease) {
    _point = _from = from;
    _to = to;
    _duration = seconds;
    _ease = ease;
    return true;
}

void Tween::start() {
    _elapsed = 0;
    _point = _from;
    _ticks = engine::Scheduler::shared().scheduleUpdate([this](float seconds) { advance(seconds); });
}

void Tween::advance(float seconds) {
    // A callback may let go of the last other reference.
    const engine::RefPtr<Tween> keep(this);
    _elapsed += seconds;
    _point = _elapsed >= _duration ? _to : _from + (_to - _from) * applyEase(_ease, _elapsed / _duration);
    // Copies, since a callback may replace itself.
    if (const auto onUpdate = _onUpdate) onUpdate(*this);
    if (!isRunning() || _elapsed < _duration) return;
    // Comes before the completion, which thus finds the tween stopped and may start it again.
    kill();
    if (const auto onComplete = _onComplete) onComplete();
}

}  // namespace ui
