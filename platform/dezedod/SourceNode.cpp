/*
 * The render thread's state machine for one sound: commands change the state, and `render` mixes
 * one block, ramping the gain from where the last block left it. A stop takes one block, in which
 * the gain falls to 0, and `finish` then applies a held seek and reports the end.
 */
#include "dezedod/SourceNode.h"

namespace dezedod::Dzi {

void SourceNode::run(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Play:
            _playSerial = command.serial;
            applySeek();
            if (_state == State::Stopped) _state = State::Starting;
            // The stop has not been rendered yet, so the sound just plays on.
            if (_state == State::Stopping) _state = State::Playing;
            break;
        case Command::Kind::Stop: stop(); break;
        case Command::Kind::SetPlayPosition:
            _seek = command;
            if (_state == State::Stopped || (_state != State::Stopping && !_source.isReleasing()))
                applySeek();
            break;
        case Command::Kind::Destroy:
            _abandoned = true;
            stop();
            break;
    }
}

void SourceNode::stop() {
    // Nothing has sounded yet, so there is nothing to fade.
    if (_state == State::Starting) finish();
    if (_state == State::Playing) _state = State::Stopping;
}

void SourceNode::applySeek() {
    if (!_seek) return;
    _source.setBlockPos(_seek->frame);
    _resampler.reset();
    report.position = _seek->frame;
    report.seekDone = _seek->serial;
    _seek.reset();
}

void SourceNode::render(float* mix, int frames, int sampleRate, float* scratch) {
    const float gain = _state == State::Stopping ? 0.0f : settings.volume.load();
    if (_state == State::Starting) {
        // A beginning keeps its attack; anywhere else, coming in at full level would click.
        _gain = _source.getBlockPos() == 0 ? gain : 0.0f;
        _state = State::Playing;
    }
    _source.setLoopCount(settings.loopCount);
    // Source frames per output frame: 44100 Hz into 48000 Hz at speed 2 gives 1.8375.
    const double step = _source.getSampleInfo().sampleRate / sampleRate * settings.speed;
    _resampler.addTo(mix, frames, _source, step, {_gain, gain}, scratch);
    _gain = gain;

    report.position.store(_source.getBlockPos(), std::memory_order_release);
    if (_state == State::Stopping || _source.isDone()) finish();
}

void SourceNode::finish() {
    _state = State::Stopped;
    applySeek();
    // Last, so that whoever sees the play ended finds the held seek already in `position`.
    report.playEnded = _playSerial;
}

}  // namespace dezedod::Dzi
