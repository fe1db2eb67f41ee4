/*
 * Moves an object by writing a tween's point to its position. `init` only stores the destination
 * and the duration; `setTarget` builds the tween from where the object is at that moment, and
 * `apply` starts it. Without a target there is no tween, and `apply` does nothing.
 */
#include "Components/Grid/TBXMoveTo.h"

#include "ui/Object.h"

namespace tbx {

MoveTo* MoveTo::create(ui::Object* target, engine::Vec2 destination, float duration) {
    return engine::create<MoveTo>(target, destination, duration);
}

MoveTo* MoveTo::create(engine::Vec2 destination, float duration) {
    return engine::create<MoveTo>(destination, duration);
}

bool MoveTo::init(ui::Object* target, engine::Vec2 destination, float duration) {
    if (!target || !init(destination, duration)) return false;
    // Last, because the tween is built from the destination and duration that `init` stores.
    setTarget(target);
    return true;
}

bool MoveTo::init(engine::Vec2 destination, float duration) {
    _destination = destination;
    _duration = duration > 0 ? duration : 1;
    return true;
}

void MoveTo::setTarget(ui::Object* target) {
    // The old tween's updates write through `_target`, so it has to end before that changes, also
    // when the new target is null.
    kill();
    _target = target;
    if (!target) return;
    _tween = ui::Tween::create(target->getPosition(), _destination, _duration, ui::Ease::QuadOut);
    _tween->setOnUpdate([this](ui::Tween& tween) { update(tween); });
    _tween->setOnComplete([this] {
        // A copy: a listener may let go of this action.
        for (const auto& listener : std::vector(_completionListeners)) listener();
    });
}

void MoveTo::addCompletionListener(std::function<void()> listener) {
    _completionListeners.push_back(std::move(listener));
}

void MoveTo::apply() {
    if (_tween) _tween->start();
}

void MoveTo::update(const ui::Tween& tween) {
    _target->setPosition(tween.getPoint());
}

void MoveTo::kill() {
    if (_tween) _tween->kill();
    _tween.reset();
}

}  // namespace tbx
