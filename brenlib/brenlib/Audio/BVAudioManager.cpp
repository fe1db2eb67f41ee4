/*
 * Holds one process-wide flag in an instance made on first use, and calls updateSilentPlaying() at
 * startup and after each real change.
 */
#include "brenlib/Audio/BVAudioManager.h"

BVAudioManager* BVAudioManager::shared() {
    static auto* const instance = new BVAudioManager;
    return instance;
}

void BVAudioManager::initialize() {
    updateSilentPlaying();
}

bool BVAudioManager::getPlaySoundWhenSilenced() {
    return _playSoundWhenSilenced;
}

void BVAudioManager::setPlaySoundWhenSilenced(bool play) {
    if (play == _playSoundWhenSilenced) return;
    _playSoundWhenSilenced = play;
    updateSilentPlaying();
}
