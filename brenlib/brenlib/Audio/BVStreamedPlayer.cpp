#include "brenlib/Audio/BVStreamedPlayer.h"

#include <optional>
#include <thread>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/BVPlayerImplementation.h"
#include "brenlib/Misc/BVCocosThread.h"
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
    measure();
}

BVStreamedPlayer::~BVStreamedPlayer() {
    *_gone = true;
}

void BVStreamedPlayer::createImplementation() {
    _implementation =
        BVApplication::shared()->getAudioEngine()->createStreamedPlayerImplementation(_path, _mostFrames);
}

void BVStreamedPlayer::destroyImplementation() {
    _implementation.reset();
}

void BVStreamedPlayer::measure() {
    auto measured = _alive.guard([this](std::optional<int> frames) {
        _measured = true;
        // A file that yields nothing at all is damaged, not short, and keeps playing as it did.
        if (frames && *frames > 0) holdTo(*frames);
    });
    // A thread of its own, as a track's decode has, so that a long file never holds up shorter reads.
    std::thread([path = _path, gone = _gone, measured = std::move(measured)]() mutable {
        const std::optional<int> frames = BVJuceHelper::measureFrames(path, *gone);
        BVCocosThread::invoke("bv_streamed_player_measured",
                              [frames, measured = std::move(measured)] { measured(frames); });
    }).detach();
}

void BVStreamedPlayer::holdTo(int frames) {
    _mostFrames = frames;
    // An honest file keeps the player that it has, undisturbed.
    if (!_implementation || frames >= _implementation->getLengthInSamples()) return;
    const bool playing = _implementation->isPlaying();
    const bool looping = _implementation->isLooping();
    const int position = _implementation->getCurrentPositionInSamples();
    const float volume = _implementation->getVolume();
    const double speed = _implementation->getSpeed();

    destroyImplementation();
    createImplementation();
    if (!_implementation) return;
    _implementation->setVolume(volume);
    _implementation->setSpeed(speed);
    _implementation->setLooping(looping);
    // Past the new end, a player that does not loop has ended there.
    const bool ended = !looping && position >= frames;
    setCurrentPositionInSamples(looping ? position % frames : std::min(position, frames));
    if (playing && !ended) _implementation->play();
}
