/*
 * The control half of a sound: play, stop, seek and destroy travel to the render thread as
 * commands, while volume, speed and loop count are atomics in the node. Serial numbers match the
 * render thread's reports to the latest play and seek, so the getters can answer before a command
 * has run.
 */
#include "dezedod/Sound.h"

#include <algorithm>
#include <cmath>

#include "dezedod/AudioGraph.h"

namespace dezedod::Dzi {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

Sound::Sound() = default;
Sound::~Sound() = default;

void GraphSound::subInit(AudioSource& source) {
    // Made even for a source that is turned down, as the setters and getters use `_node` without a
    // check.
    _node = std::make_unique<SourceNode>(*this, source);
    if (!source.isInited() || source.isFailed() || !source.isReady()) return;
    _length = source.getNumBlocks();
    _sampleRate = source.getSampleInfo().sampleRate;
}

void Sound::destroy() {
    AudioGraph::shared().execute({_node.get(), Command::Kind::Destroy});
}

void Sound::play() {
    if (!isPlayable()) return;
    _started = true;
    AudioGraph::shared().execute({_node.get(), Command::Kind::Play, ++_playSerial});
}

void Sound::stop() {
    if (std::exchange(_started, false)) AudioGraph::shared().execute({_node.get(), Command::Kind::Stop});
}

bool Sound::isPlaying() const {
    // During play 2, a report that play 1 has ended does not count.
    return _started && _node->report.playEnded != _playSerial;
}

void Sound::seek(double frame) {
    // NaN fails the comparison too and goes to 0; clamping before the cast keeps the value within
    // an int.
    _seekTarget = frame > 0 ? static_cast<int>(std::min<double>(frame, _length)) : 0;
    AudioGraph::shared().execute({_node.get(), Command::Kind::SetPlayPosition, ++_seekSerial, _seekTarget});
}

void Sound::setPlayPosition(int frame) {
    seek(frame);
}

void Sound::setPlayPositionMs(float milliseconds) {
    seek(milliseconds * _sampleRate / kMillisecondsPerSecond);
}

int Sound::getPlayPosition() const {
    // `seekDone` is read first and written last, so a match means that `position` includes the
    // seek.
    return _node->report.seekDone == _seekSerial ? _node->report.position.load() : _seekTarget;
}

void Sound::setVolume(float volume) {
    if (std::isfinite(volume)) _node->settings.volume = volume;
}

float Sound::getVolume() const {
    return _node->settings.volume;
}

void Sound::setSpeed(float speed) {
    if (speed > 0 && std::isfinite(speed)) _node->settings.speed = speed;
}

float Sound::getSpeed() const {
    return _node->settings.speed;
}

void Sound::setLoopCount(int count) {
    _node->settings.loopCount = count;
}

int Sound::getLoopCount() const {
    return _node->settings.loopCount;
}

double Sound::getLengthMs() const {
    return isPlayable() ? _length * kMillisecondsPerSecond / _sampleRate : 0.0;
}

}  // namespace dezedod::Dzi
