/*
 * Sounds the beats of a lesson and swings a pendulum to them. The Metronome in _source calls beat
 * on its own thread; beat starts the sound there and queues the swing and the _onBeat callback for
 * the engine thread. _mutex guards the state that both threads use, and play revokes the calls
 * still queued from an earlier run.
 */
#include "Components/Classes/TBXMetronomeComponent.h"

#include <algorithm>

#include "Audio/TBXMetronome.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/SoundEffects/BVSoundController.h"

namespace tbx {
namespace {

constexpr int kDefaultBpm = 110;
constexpr int kBeatsPerBar = 4;
constexpr float kSecondsPerMinute = 60;

enum TypePage { kEnabledPage, kDisabledPage };

}  // namespace

MetronomeComponent::MetronomeComponent() = default;

MetronomeComponent::~MetronomeComponent() {
    // First, since it waits for a beat that is under way, and that beat uses our other members.
    _source.reset();
}

void MetronomeComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    addClickListener([this](ui::Event&) { setEnabled(!_enabled); });
    _leftToRight = getTransition("animLeftToRight");
    _rightToLeft = getTransition("animRightToLeft");
    setPage("type", kDisabledPage);

    _source = std::make_unique<Metronome>();
    _source->setOnBeat([this] { beat(); });
    // Comes last, because it uses both transitions and _source.
    setBpm(kDefaultBpm);
}

void MetronomeComponent::setBpm(int bpm) {
    // One swing lasts one beat: 110 bpm gives 60 / 110, about 0.545 seconds. The lower limit of 1
    // keeps a zero or negative rate out of the division.
    const float beatSeconds = kSecondsPerMinute / static_cast<float>(std::max(bpm, 1));
    for (ui::Transition* swing : {_leftToRight, _rightToLeft}) swing->setDuration("rotation", beatSeconds);
    _source->setBpm(bpm)->stop();
}

void MetronomeComponent::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabledBefore = _enabled;
    {
        const std::lock_guard lock(_mutex);
        _enabled = enabled;
        // The latest beat, which is what switches it on in a listen run, counts as the first of a bar.
        _nextBeat = 1;
    }
    setPage("type", enabled ? kEnabledPage : kDisabledPage);
    // _source is left running, so _onBeat still gets its beats while the metronome is off.
    if (enabled) return;
    for (const char* sound : {kTickSound, kAccentSound}) BVSoundController::shared()->stop(sound);
    stopSwing();
}

void MetronomeComponent::setSoundEnabled(bool enabled) {
    const std::lock_guard lock(_mutex);
    _soundEnabled = enabled;
}

void MetronomeComponent::play() {
    stopSwing();
    _source->reset();
    // The first beat flips this and so swings left to right, back from where the swing started
    // here ends.
    _swingingRight = false;
    _rightToLeft->play();

    const std::lock_guard lock(_mutex);
    _nextBeat = 0;
    // A beat from before the restart must not pass for the first one.
    _queuedBeats.revoke();
}

void MetronomeComponent::pause() {
    setEnabled(false);
    _source->pause();
}

void MetronomeComponent::resume() {
    _source->resume();
    setEnabled(_enabledBefore);
}

void MetronomeComponent::pauseBeat(float elapsed, int bpm) {
    _source->pauseBeat(elapsed, bpm);
}

void MetronomeComponent::resumeBeat(int bpm) {
    _source->resumeBeat(bpm);
}

void MetronomeComponent::beat() {
    // The lock also covers the queueing, so play cannot revoke between the two calls.
    const std::lock_guard lock(_mutex);
    if (_enabled) {
        // A muted beat still moves the count on, so the accent keeps its place: 0 is accented, 1
        // to 3 tick, and (3 + 1) % 4 is 0 again.
        if (_soundEnabled) BVSoundController::shared()->play(_nextBeat == 0 ? kAccentSound : kTickSound);
        _nextBeat = (_nextBeat + 1) % kBeatsPerBar;
        BVCocosThread::invoke("BeatCallbackEnable", _queuedBeats.guard([this] { swing(); }));
    }
    BVCocosThread::invoke("BeatCallbackDisable", _queuedBeats.guard([this] {
        if (_onBeat) _onBeat();
    }));
}

void MetronomeComponent::swing() {
    stopSwing();
    _swingingRight = !_swingingRight;
    (_swingingRight ? _leftToRight : _rightToLeft)->play();
}

void MetronomeComponent::stopSwing() {
    _leftToRight->stop();
    _rightToLeft->stop();
}

}  // namespace tbx
