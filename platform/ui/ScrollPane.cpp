/*
 * Scrolls a component's content through four states: idle, gliding to a goal, dragged by a touch,
 * and coasting after release. All but idle keep a scheduler subscription, whose ticks reach
 * advance(). Positions run from 0 to getRange() on each axis, though dragging and coasting may go
 * beyond. Changes of position pass through moveTo(), which redraws the owner and tells its
 * listeners.
 */
#include "ui/ScrollPane.h"

#include <algorithm>

#include "engine/Scheduler.h"
#include "ui/Component.h"

namespace ui {
namespace {

using engine::Vec2;

constexpr float kGlideSeconds = 0.35f;
constexpr float kWheelStep = 96;
/// How much of a pull past the end the content follows, and how far a fling may carry it there.
constexpr float kPullShare = 0.35f, kLongestOvershoot = 60;
/// Exponential rates, per second.
constexpr float kFriction = 3, kBrake = 30, kSpring = 14, kVelocitySmoothing = 25;
/// Units per second.
constexpr float kRestingSpeed = 12, kCaughtSpeed = 120, kTopSpeed = 8000;
/// Content that exceeds the view by less is taken to fit.
constexpr float kSlack = 0.5f;

/// Moves one axis on; true once it has come to rest.
bool coastAxis(float& position, float& velocity, float range, float seconds) {
    // Inside the range this equals the position, so the spring term below vanishes and just
    // friction acts.
    const float edge = std::clamp(position, 0.0f, range);
    const float drag = position == edge ? kFriction : kBrake;
    const float kept = std::exp(-drag * seconds);
    position = edge + (position - edge) * std::exp(-kSpring * seconds);
    // Stops a fling 60 units past the end. Content already dragged farther out, say to -100,
    // widens the limit to where it is, so it springs back instead of jumping to -60.
    const float lowest = std::min(position, -kLongestOvershoot),
                highest = std::max(position, range + kLongestOvershoot);
    // This is the distance covered while the speed decays over the step, not speed times time, so
    // long and short frames agree. At 1200 units per second, friction 3 lets the content run about
    // 400 units in all.
    position = std::clamp(position + velocity * (1 - kept) / drag, lowest, highest);
    velocity *= kept;
    // Slowness alone is not enough: content that is momentarily still past the end has yet to
    // spring back.
    return std::abs(velocity) < kRestingSpeed &&
           std::abs(position - std::clamp(position, 0.0f, range)) < kSlack;
}

}  // namespace

engine::Size ScrollPane::getViewSize() const {
    return _owner.getViewSize();
}

engine::Size ScrollPane::getContentSize() const {
    return _owner.getContentSize();
}

Vec2 ScrollPane::getRange() const {
    const Axes axes = _owner._scrollAxes;
    const engine::Size view = getViewSize(), content = getContentSize();
    const auto range = [&](Axes axis, float excess) {
        return (axes == axis || axes == Axes::Both) && excess > kSlack ? excess : 0;
    };
    return {range(Axes::Horizontal, content.width - view.width),
            range(Axes::Vertical, content.height - view.height)};
}

Vec2 ScrollPane::clamped(Vec2 position) const {
    const Vec2 range = getRange();
    return {std::clamp(position.x, 0.0f, range.x), std::clamp(position.y, 0.0f, range.y)};
}

bool ScrollPane::canScroll(bool horizontal) const {
    return (horizontal ? getRange().x : getRange().y) > 0;
}

void ScrollPane::setPosition(Vec2 position, bool animated) {
    _start = _position;
    _goal = clamped(position);
    _glideTime = 0;
    // With the goal already reached there is nothing to glide, and any earlier motion ends.
    enter(animated && _goal != _position ? State::Gliding : State::Idle);
    if (!animated) moveTo(_goal);
}

void ScrollPane::moveTo(Vec2 position) {
    // Drops NaN and infinite positions, which later arithmetic could not recover from.
    if (position == _position || !std::isfinite(position.length())) return;
    // Scroll listeners may release the owner, so it is held until they are done.
    const engine::RefPtr<Component> keep(&_owner);
    _position = position;
    _owner.requestRedraw();
    _owner.onScrolled();
    _owner.emit(EventType::Scroll);
}

void ScrollPane::enter(State state) {
    _state = state;
    if (state == State::Idle) return _ticks.reset();
    // Passing between moving states, as from dragging to coasting, keeps the existing
    // subscription.
    if (!_ticks)
        _ticks = engine::Scheduler::shared().scheduleUpdate([this](float seconds) { advance(seconds); });
}

void ScrollPane::onContentChanged() {
    // The moving states need no correction here, as they read the range afresh with each step.
    if (_state == State::Idle) moveTo(clamped(_position));
}

void ScrollPane::advance(float seconds) {
    // The speed measurement below divides by the elapsed time.
    if (seconds <= 0) return;
    if (_state == State::Coasting) return coast(seconds);
    if (_state == State::Gliding) {
        _glideTime += seconds;
        const Vec2 goal = clamped(_goal);
        if (_glideTime < kGlideSeconds) {
            return moveTo(_start + (goal - _start) * applyEase(Ease::CubicOut, _glideTime / kGlideSeconds));
        }
        // Goes idle before moving: a listener that starts a new glide from the last Scroll event
        // would otherwise have it stopped at once.
        enter(State::Idle);
        return moveTo(goal);
    }
    // Touches carry no time, so the speed of a drag is measured from frame to frame.
    const Vec2 latest = (_position - std::exchange(_lastFramePosition, _position)) * (1 / seconds);
    // Smooths out jitter between frames: at 60 frames per second, each one takes in about a third
    // of the difference.
    _velocity += (latest - _velocity) * (1 - std::exp(-kVelocitySmoothing * seconds));
}

void ScrollPane::coast(float seconds) {
    const Vec2 range = getRange();
    Vec2 position = _position;
    const bool restsAcross = coastAxis(position.x, _velocity.x, range.x, seconds);
    const bool restsDown = coastAxis(position.y, _velocity.y, range.y, seconds);
    // setPosition() removes the remaining fraction past the end and goes idle.
    if (restsAcross && restsDown) return setPosition(position);
    moveTo(position);
}

void ScrollPane::scrollByWheel(Vec2 notches) {
    if (_state == State::Dragging) return;
    // Notches during a glide add to its goal, not to the position reached so far: two quick ones
    // from 0 aim at 96 and then 192.
    setPosition((_state == State::Gliding ? _goal : _position) + notches * kWheelStep, true);
}

bool ScrollPane::catchCoasting() {
    if (_state != State::Coasting) return false;
    // Stops the fling but leaves the state at coasting, so content past the end still springs
    // back. The result tells whether it was moving fast enough to count as caught.
    return std::exchange(_velocity, {}).length() > kCaughtSpeed;
}

Vec2 ScrollPane::toContent(Vec2 point) const {
    return _owner.getContentTransform().inverse().apply(_owner.globalToLocal(point)) - _position;
}

bool ScrollPane::beginDrag(int touchId, Vec2 point) {
    // The first touch keeps the drag; a second one is refused.
    if (_state == State::Dragging) return false;
    _touchId = touchId;
    _grabbed = toContent(point);
    // Grabbed past the end, the content stays where it is.
    _start = clamped(_position) + (_position - clamped(_position)) * (1 / kPullShare);
    _lastFramePosition = _position;
    _velocity = {};
    enter(State::Dragging);
    return true;
}

void ScrollPane::drag(int touchId, Vec2 point) {
    if (!isDraggedBy(touchId)) return;
    // Works from the grab point, not from the last move, so errors do not add up. Grabbed at 200
    // and moved to 150, the content goes 50 further than `_start`. Pulled to -100, it shows at
    // -35; beginDrag() reverses that share, so a new grab at -35 starts from -100.
    const Vec2 pulled = _start + _grabbed - toContent(point), inside = clamped(pulled);
    const Vec2 beyond = (pulled - inside) * kPullShare;
    // An axis without range does not give way at all.
    moveTo(inside + Vec2{canScroll(true) ? beyond.x : 0, canScroll(false) ? beyond.y : 0});
}

void ScrollPane::endDrag(int touchId) {
    if (!isDraggedBy(touchId)) return;
    // Scales both axes together, which keeps the direction of the fling.
    if (_velocity.length() > kTopSpeed) _velocity = _velocity * (kTopSpeed / _velocity.length());
    // Even a release at no speed coasts, since content left past the end must return.
    enter(State::Coasting);
}

}  // namespace ui
