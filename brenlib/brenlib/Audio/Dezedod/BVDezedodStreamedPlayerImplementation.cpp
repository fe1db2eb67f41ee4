/*
 * Plays a file through a kit stream sound, made in the constructor, that reads from a
 * `BVDezedodAudioStream`.
 */
#include "brenlib/Audio/Dezedod/BVDezedodStreamedPlayerImplementation.h"

#include "brenlib/Audio/Dezedod/BVDezedodAudioStream.h"
#include "brenlib/Misc/BVDebug.h"

BVDezedodStreamedPlayerImplementation::BVDezedodStreamedPlayerImplementation(const std::string& path,
                                                                             int mostFrames) {
    BV_LOG_SCOPE();
    _sound = dezedod::DzSound::newStreamSound(std::make_unique<BVDezedodAudioStream>(path, mostFrames));
}

BVDezedodStreamedPlayerImplementation::~BVDezedodStreamedPlayerImplementation() {
    BV_LOG_SCOPE();
    _sound.reset();
}

void BVDezedodStreamedPlayerImplementation::stop() {
    if (_sound) _sound->stop();
}

void BVDezedodStreamedPlayerImplementation::resume() {
    // No position is set here, since `pause` has already put the sound back at its place.
    if (!_sound || _sound->isPlaying()) return;
    _sound->play();
    _paused = false;
}

double BVDezedodStreamedPlayerImplementation::getLengthInSeconds() const {
    constexpr double kMillisecondsPerSecond = 1000;
    // The divisor is a double, so 1500 ms give 1.5 rather than 1.
    return _sound ? _sound->getLengthMs() / kMillisecondsPerSecond : 0.0;
}
