/*
 * Gives players their common transport, position and callback handling on top of a back end that
 * the audio engine can have destroyed and created again at run time. Calls go to `_implementation`
 * and do nothing, or return zero or false, while there is none. Engine events save the position on
 * a pause and restore it on a resume. A scheduler update reports the position to the callbacks.
 * These may destroy the player, so work that follows one goes through `_alive.guard`.
 */
#include "brenlib/Audio/BVPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVPlayerImplementation.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Scheduler.h"

namespace {

/// Calls a copy, which stays whole when the callback replaces itself or destroys the player.
template <class Value>
void notify(std::function<void(Value)> callback, Value value) {
    if (callback) callback(value);
}

}  // namespace

BVPlayer::BVPlayer() : _subscription(BVApplication::shared()->getAudioEngine()->getEventBus()) {
    BV_LOG_SCOPE();
    _subscription.listen<BVAudioEngine::EventAudioPause>(
        [this](auto&) { _rememberedPosition = BVPlayer::getCurrentPositionInSamples(); });
    _subscription.listen<BVAudioEngine::EventAudioResume>(
        [this](auto&) { setCurrentPositionInSamples(_rememberedPosition); });
    // These run the subclass's overrides, as the events arrive after construction.
    _subscription.listen<BVAudioEngine::EventCreateImplementation>([this](auto&) { createImplementation(); });
    _subscription.listen<BVAudioEngine::EventDestroyImplementation>([this](auto&) {
        destroyImplementation();
        _streamHold.reset();
    });
}

// The scheduled update captures `this`, so it must be cancelled before the player goes.
BVPlayer::~BVPlayer() {
    BV_LOG_SCOPE();
    stopTimer();
}

void BVPlayer::play() {
    BVDebug::log(BV_TAG, "PLAY", true);
    if (!_implementation || isPlaying()) return;
    _stopFlag = false;
    _streamHold.emplace();
    _implementation->play();
}

// Gives up the stream hold even when nothing was playing.
void BVPlayer::pause() {
    BVDebug::log(BV_TAG, "PAUSE", true);
    if (isPlaying()) _implementation->pause();
    _streamHold.reset();
}

void BVPlayer::stop() {
    BVDebug::log(BV_TAG, "STOP", true);
    // A player that is not playing is just rewound, and the stop callback is not told.
    if (!isPlaying()) {
        _streamHold.reset();
        return seek(0);
    }
    // The callback runs before the back end is stopped, so it still sees the player playing. It
    // may also have led to the back end being destroyed, so the pointer is tested again here.
    const auto halt = _alive.guard([this] {
        if (_implementation) _implementation->stop();
        _streamHold.reset();
        seek(0);
    });
    notify(_stopTrackCallback, _stopFlag);
    halt();
}

void BVPlayer::resume() {
    BVDebug::log(BV_TAG, "RESUME", true);
    if (!_implementation) return;
    _streamHold.emplace();
    _implementation->resume();
}

bool BVPlayer::isPlaying() const {
    // `isReady` comes first because it also tests the pointer for null.
    return isReady() && _implementation->isPlaying();
}

bool BVPlayer::isReady() const {
    return _implementation && _implementation->isReady();
}

double BVPlayer::getLengthInSeconds() {
    return _implementation ? _implementation->getLengthInSeconds() : 0.0;
}

double BVPlayer::getSourceSampleRate() {
    return _implementation ? _implementation->getSourceSampleRate() : 0.0;
}

void BVPlayer::setSpeed(double speed) {
    if (_implementation) _implementation->setSpeed(speed);
}

double BVPlayer::getSpeed() {
    return _implementation ? _implementation->getSpeed() : 0.0;
}

void BVPlayer::setLooping(bool looping) {
    if (_implementation) _implementation->setLooping(looping);
}

bool BVPlayer::isLooping() const {
    return _implementation && _implementation->isLooping();
}

void BVPlayer::setVolume(float volume) {
    if (_implementation)
        _implementation->setVolume(std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f));
}

float BVPlayer::getVolume() {
    return _implementation ? _implementation->getVolume() : 0.0f;
}

void BVPlayer::seek(double position) {
    if (!_implementation) return;
    constexpr double kLastPosition = std::numeric_limits<int>::max();
    // Remembered too, or the engine's resume would undo a move made while it was paused.
    _rememberedPosition = position > 0 ? static_cast<int>(std::min(position, kLastPosition)) : 0;
    _implementation->setCurrentPositionInSamples(_rememberedPosition);
}

void BVPlayer::setCurrentPositionPercent(float fraction) {
    // Despite the name, 1 stands for the whole length: 0.25 of 48000 frames seeks to 12000.
    if (_implementation) seek(static_cast<float>(_implementation->getLengthInSamples()) * fraction);
}

void BVPlayer::setCurrentPositionInSamples(int position) {
    seek(position);
}

void BVPlayer::setCurrentPositionInSeconds(float seconds) {
    // 1.5 seconds at 44100 Hz is frame 66150.
    seek(getSourceSampleRate() * seconds);
}

float BVPlayer::getCurrentPositionPercent() {
    const int length = _implementation ? _implementation->getLengthInSamples() : 0;
    // Avoids dividing by zero when there is no back end or no sound.
    if (length <= 0) return 0.0f;
    return static_cast<float>(_implementation->getCurrentPositionInSamples()) / static_cast<float>(length);
}

float BVPlayer::getCurrentPositionInSeconds() {
    const double rate = getSourceSampleRate();
    return rate > 0 ? static_cast<float>(getCurrentPositionInSamples() / rate) : 0.0f;
}

int BVPlayer::getCurrentPositionInSamples() {
    return _implementation ? _implementation->getCurrentPositionInSamples() : 0;
}

void BVPlayer::setStopTrackCallback(std::function<void(bool)> callback) {
    _stopTrackCallback = std::move(callback);
}

// Setting a callback also starts the updates, which then run until `stopTimer`, even if the
// callback is empty.
void BVPlayer::setTimeTrackCallback(std::function<void(float)> callback) {
    _timeTrackCallback = std::move(callback);
    resumeTimer();
}

void BVPlayer::setTimeTrackPercentCallback(std::function<void(float)> callback) {
    _timeTrackPercentCallback = std::move(callback);
    resumeTimer();
}

void BVPlayer::resumeTimer() {
    BV_LOG_SCOPE();
    // One subscription serves both callbacks; a second one would report each position twice.
    if (_timer) return;
    _timer = engine::Scheduler::shared().scheduleUpdate([this](float deltaSeconds) { update(deltaSeconds); });
}

void BVPlayer::stopTimer() {
    BV_LOG_SCOPE();
    _timer.reset();
}

void BVPlayer::update(float) {
    // Prepared before the first callback, which may destroy the player; the second report is then
    // skipped. The fraction is read when the report runs, so it reflects a seek made by the first
    // callback.
    const auto reportFraction =
        _alive.guard([this] { notify(_timeTrackPercentCallback, getCurrentPositionPercent()); });
    notify(_timeTrackCallback, getCurrentPositionInSeconds());
    reportFraction();
}
