/*
 * Decodes a whole file into a buffer, then plays it through a buffer sound that the load's
 * completion makes. Until that runs, `_sound` is null and the controls do nothing.
 * `audioBufferDidChange` swaps in a new sound over the buffer's present samples, with the same
 * settings and position.
 */
#include "brenlib/Audio/Dezedod/BVDezedodMemoryPlayerImplementation.h"

#include "brenlib/Misc/BVDebug.h"

using dezedod::Dzi::allocate;

BVDezedodMemoryPlayerImplementation::BVDezedodMemoryPlayerImplementation(
    const std::string& path, const std::function<void(bool)>& loaded)
    : _buffer(BVAudioBuffer::create(path, BVAudioBuffer::ChannelLayout::Interleaved)) {
    BV_LOG_SCOPE();
    // Guarded, since others may keep the buffer alive after us.
    _buffer->loadAsync(_alive.guard([this, loaded](bool ok) {
        BVDebug::log(BV_TAG, "Loaded - " + std::to_string(ok), true);
        // Made before `loaded` is called, so that its receiver can play at once.
        if (_buffer->isLoaded()) _sound = allocate<BVDezedodBufferSound>(_buffer);
        if (loaded) loaded(ok);
    }));
}

BVDezedodMemoryPlayerImplementation::~BVDezedodMemoryPlayerImplementation() {
    BV_LOG_SCOPE();
    _sound.reset();
}

void BVDezedodMemoryPlayerImplementation::stop() {
    if (_sound) _sound->stop(true);
}

void BVDezedodMemoryPlayerImplementation::resume() {
    if (!_sound || !_paused) return;
    _sound->play();
    // The fade-out may have read on since the pause, so the place is set again.
    _sound->setPlayPosition(_rememberedPosition);
    _paused = false;
}

bool BVDezedodMemoryPlayerImplementation::isPlaying() const {
    return BVDezedodPlayerImplementation::isPlaying() && !_sound->isReleased();
}

void BVDezedodMemoryPlayerImplementation::audioBufferDidChange() {
    if (!_sound) return;
    // A sound keeps its samples for life, so a new one fades in while the old one fades out.
    auto next = allocate<BVDezedodBufferSound>(_buffer);
    next->setVolume(_sound->getVolume());
    next->setSpeed(_sound->getSpeed());
    next->setLoopCount(_sound->getLoopCount());
    next->setPlayPosition(getCurrentPositionInSamples());
    // Asks the old sound, so it must come before the move; if that one is fading out, the new one
    // stays silent.
    if (isPlaying()) next->play();
    _sound = std::move(next);
}
