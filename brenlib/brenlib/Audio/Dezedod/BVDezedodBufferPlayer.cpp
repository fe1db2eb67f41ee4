/*
 * Forwards a voice's transport and settings to the kit sound it owns, which is made anew for each
 * buffer, so settings must follow `setAudioBuffer`.
 */
#include "brenlib/Audio/Dezedod/BVDezedodBufferPlayer.h"

#include "brenlib/Misc/BVDebug.h"

BVDezedodBufferPlayer::~BVDezedodBufferPlayer() {
    BV_LOG_SCOPE();
    // Members go in reverse order, so without this the buffer pointer would go before the sound.
    _sound.reset();
}

void BVDezedodBufferPlayer::setAudioBuffer(std::shared_ptr<BVAudioBuffer> buffer) {
    _sound.reset();
    _buffer = std::move(buffer);
    if (_buffer) _sound = dezedod::Dzi::allocate<BVDezedodBufferSound>(_buffer);
}

void BVDezedodBufferPlayer::play() {
    if (_sound) _sound->play();
}

void BVDezedodBufferPlayer::stop() {
    if (_sound) _sound->stop(true);
}

void BVDezedodBufferPlayer::setSpeed(float speed) {
    if (_sound) _sound->setSpeed(speed);
}

void BVDezedodBufferPlayer::setVolume(float volume) {
    if (_sound) _sound->setVolume(volume);
}

void BVDezedodBufferPlayer::setLoop(bool loop) {
    if (_sound) _sound->setLoopCount(loop ? dezedod::Dzi::kLoopForever : 0);
}
