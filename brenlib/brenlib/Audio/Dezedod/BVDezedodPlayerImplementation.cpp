/*
 * Turns the player's transport into calls on the kit sound that a subclass supplies. `_paused` and
 * `_rememberedPosition` carry the pause: while it lasts, the remembered place is the position
 * reported, and `play` becomes `resume`, which subclasses define along with `stop`.
 */
#include "brenlib/Audio/Dezedod/BVDezedodPlayerImplementation.h"

#include "dezedod/Sound.h"

using dezedod::Dzi::kLoopForever;

void BVDezedodPlayerImplementation::play() {
    if (_paused) return resume();
    if (sound()) sound()->play();
}

void BVDezedodPlayerImplementation::pause() {
    if (!sound()) return;
    // Read before the stop, which may move the position. A second pause reads back the remembered
    // place, so it changes nothing there.
    _rememberedPosition = getCurrentPositionInSamples();
    stop();
    sound()->setPlayPosition(_rememberedPosition);
    _paused = true;
}

bool BVDezedodPlayerImplementation::isPlaying() const {
    return sound() && sound()->isPlaying();
}

void BVDezedodPlayerImplementation::setCurrentPositionInSamples(int position) {
    if (!sound()) return;
    sound()->setPlayPosition(position);
    // Kept here too, so that a paused player reports the new place.
    _rememberedPosition = position;
}

int BVDezedodPlayerImplementation::getCurrentPositionInSamples() const {
    if (!sound()) return 0;
    return _paused ? _rememberedPosition : sound()->getPlayPosition();
}

void BVDezedodPlayerImplementation::setSpeed(double speed) {
    if (sound()) sound()->setSpeed(static_cast<float>(speed));
}

double BVDezedodPlayerImplementation::getSpeed() const {
    return sound() ? sound()->getSpeed() : 0.0;
}

void BVDezedodPlayerImplementation::setLooping(bool looping) {
    if (sound()) sound()->setLoopCount(looping ? kLoopForever : 0);
}

bool BVDezedodPlayerImplementation::isLooping() const {
    return sound() && sound()->getLoopCount() == kLoopForever;
}

void BVDezedodPlayerImplementation::setVolume(float volume) {
    if (sound()) sound()->setVolume(volume);
}

float BVDezedodPlayerImplementation::getVolume() const {
    return sound() ? sound()->getVolume() : 0.0f;
}
