#include "brenlib/Audio/BVStreamedPlayer.h"

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVPlayerImplementation.h"
#include "brenlib/Misc/BVDebug.h"

std::unique_ptr<BVStreamedPlayer> BVStreamedPlayer::createUnique(const std::string& path) {
    return std::make_unique<BVStreamedPlayer>(path);
}

std::shared_ptr<BVStreamedPlayer> BVStreamedPlayer::createShared(const std::string& path) {
    return std::make_shared<BVStreamedPlayer>(path);
}

BVStreamedPlayer::BVStreamedPlayer(const std::string& path) : _path(path) {
    BV_LOG_SCOPE();
    BVStreamedPlayer::createImplementation();
}

void BVStreamedPlayer::createImplementation() {
    _implementation = BVApplication::shared()->getAudioEngine()->createStreamedPlayerImplementation(_path);
}

void BVStreamedPlayer::destroyImplementation() {
    _implementation.reset();
}
