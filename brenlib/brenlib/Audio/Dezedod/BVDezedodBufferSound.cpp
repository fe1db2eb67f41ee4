/*
 * Lets the envelope of its source shape the starts and stops of a kit sound.
 */
#include "brenlib/Audio/Dezedod/BVDezedodBufferSound.h"

#include "brenlib/Audio/Dezedod/BVDezedodBufferSource.h"

BVDezedodBufferSound::BVDezedodBufferSound(const std::shared_ptr<BVAudioBuffer>& buffer)
    : _source(std::make_unique<BVDezedodBufferSource>(buffer)) {
    subInit(*_source);
}

BVDezedodBufferSound::~BVDezedodBufferSound() = default;

void BVDezedodBufferSound::play() {
    _released = false;
    // Asked for first, so that the attack is already pending when the kit starts reading.
    _source->prepareToPlay();
    Sound::play();
}

void BVDezedodBufferSound::stop(bool release) {
    if (!release) return Sound::stop();
    _released = true;
    _source->prepareToStop();
}
