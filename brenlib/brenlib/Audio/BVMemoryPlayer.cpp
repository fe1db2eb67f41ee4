/*
 * Plays a file from decoded samples held in memory, follows a chosen range within it, and
 * stretches those samples to a new tempo with SoundTouch. Loading goes through the audio engine,
 * which calls back when the decode has ended; until then `update` does nothing. A tempo change
 * runs on a worker that offers a whole new buffer after each part, under a mutex, and then calls
 * the engine thread to adopt it. One slot holds the offer, so a newer part replaces one not yet
 * taken. The range is checked once per update, after the base class has reported the position.
 */
#include "brenlib/Audio/BVMemoryPlayer.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVPlayerImplementation.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"

namespace {

using ChannelLayout = BVAudioBuffer::ChannelLayout;
using SampleBuffer = BVAudioBuffer::SampleBuffer;

/// SoundTouch shifts its whole backlog for every step, so large helpings take quadratic time.
constexpr unsigned kFeedFrames = 2048;
/// It throws above this rate, which it only uses to size its windows.
constexpr double kHighestStretchRate = 192000;
/// Beyond this nothing of the music is left.
constexpr double kGreatestSpeedUp = 100;

/// Returns the number of frames put into `output`, at most `room`.
unsigned pump(soundtouch::SoundTouch& processor, const float* input, unsigned frames, float* output,
              unsigned room, unsigned channels, bool flush) {
    unsigned received = 0;
    const auto receive = [&] {
        received += processor.receiveSamples(output + received * channels, room - received);
    };
    // Output is drained after every helping, so it does not pile up in the processor. 5000 frames
    // go in as 2048, 2048 and 904.
    for (unsigned fed = 0; fed < frames; fed += kFeedFrames) {
        processor.putSamples(input + fed * channels, std::min(kFeedFrames, frames - fed));
        receive();
    }
    if (flush) processor.flush();
    receive();
    return received;
}

/// After each part, `onPart` gets all the samples in the layout of `source`: stretched as far as the
/// work has come, and as they were beyond that.
void stretch(const SampleBuffer& source, double sampleRate, double speedUp, int parts,
             const std::function<void(int part, std::unique_ptr<SampleBuffer>)>& onPart) {
    // Works on a copy, since `source` may be playing at this moment and SoundTouch wants its
    // channels interleaved.
    SampleBuffer input = source;
    input.setChannelLayout(ChannelLayout::Interleaved);
    const int channels = input.getChannelCount();
    const int frames = input.getSampleCount();

    soundtouch::SoundTouch processor;
    // SoundTouch takes the change in percent: a speed-up of 1.25 becomes 25, and 0.5 becomes -50.
    processor.setTempoChange((speedUp - 1.0) * 100.0);
    processor.setSampleRate(static_cast<unsigned>(std::min(sampleRate, kHighestStretchRate)));
    processor.setChannels(channels);
    processor.setSetting(SETTING_USE_QUICKSEEK, 1);

    // The ratio is output over input. At a speed-up of 1.25 it is 0.8, so 100000 frames become
    // 80000; the lower bound keeps a very short input from giving an empty buffer.
    const int total = std::max(1, static_cast<int>(processor.getInputOutputSampleRatio() * frames));
    SampleBuffer output(total, channels, ChannelLayout::Interleaved);
    std::copy_n(input.getBlock(0), std::min(frames, total) * channels, output.getBlock(0));

    // The division rounds down and the last part takes the remainder: 10 frames in 3 parts are fed
    // as 3, 3 and 4.
    const int partFrames = frames / parts;
    int written = 0;
    for (int part = 0; part < parts; ++part) {
        const bool last = part == parts - 1;
        const int begin = part * partFrames;
        written += pump(processor, input.getBlock(0) + begin * channels, last ? frames - begin : partFrames,
                        output.getBlock(0) + written * channels, total - written, channels, last);
        // The processor may give fewer frames than `total`. Without this, the unstretched samples
        // copied in above would be heard after the end.
        if (last)
            std::fill(output.getBlock(0) + written * channels, output.getBlock(0) + total * channels, 0.0f);

        // Each part hands over its own copy, because the loop goes on writing to `output` while
        // the engine thread uses the result.
        auto result = std::make_unique<SampleBuffer>(output);
        result->setChannelLayout(source.getChannelLayout());
        onPart(part, std::move(result));
    }
}

}  // namespace

std::unique_ptr<BVMemoryPlayer> BVMemoryPlayer::createUnique(const std::string& path,
                                                             const std::function<void(bool)>& loaded) {
    return std::make_unique<BVMemoryPlayer>(path, loaded);
}

std::shared_ptr<BVMemoryPlayer> BVMemoryPlayer::createShared(const std::string& path,
                                                             const std::function<void(bool)>& loaded) {
    return std::make_shared<BVMemoryPlayer>(path, loaded);
}

BVMemoryPlayer::BVMemoryPlayer(const std::string& path, const std::function<void(bool)>& loaded)
    : _filePath(path) {
    BV_LOG_SCOPE();
    load(loaded);
}

// Calls the base class directly, so the rewind to a range's start is left out. If the player is
// still playing, its stop callback runs from here.
BVMemoryPlayer::~BVMemoryPlayer() {
    BV_LOG_SCOPE();
    _range = nullptr;
    BVPlayer::stop();
}

void BVMemoryPlayer::load(std::function<void(bool)> done) {
    _implementation = BVApplication::shared()->getAudioEngine()->createMemoryPlayerImplementation(
        _filePath, [this, done = std::move(done)](bool ok) {
            _ready = ok;
            if (done) done(ok);
        });
}

// The counter goes up before loading starts and comes down whether or not the decode succeeds, so
// a file that fails does not leave the count raised.
void BVMemoryPlayer::createImplementation() {
    BVAudioEngine* audioEngine = BVApplication::shared()->getAudioEngine();
    audioEngine->incrementPendingImplementationCounter();
    load([audioEngine](bool) { audioEngine->decrementPendingImplementationCounter(); });
}

void BVMemoryPlayer::destroyImplementation() {
    // The next back end decodes the file afresh, at its own tempo.
    _tempoTask.join();
    // Must follow the join, or the worker could offer another buffer afterwards. With the slot
    // empty, a report still queued returns from `adoptStretchedSamples` before it touches the back
    // end, which is gone by then.
    offerStretchedSamples(nullptr);
    _tempo = 1.0;
    _implementation.reset();
    _ready = false;
}

std::shared_ptr<BVAudioBuffer> BVMemoryPlayer::getAudioBuffer() {
    return _implementation ? _implementation->getAudioBuffer() : nullptr;
}

// `range` must not be null. A player that is already playing just jumps to the start, as `play`
// then does nothing.
void BVMemoryPlayer::playRange(BVWaveformRange* range) {
    _range = range;
    setCurrentPositionInSamples(range->getStartInSamples());
    setCurrentEndPositionInSamples();
    resumeTimer();
    play();
}

void BVMemoryPlayer::setCurrentEndPositionInSamples() {
    const std::shared_ptr<BVAudioBuffer> buffer = getAudioBuffer();
    if (!_range || !buffer || !buffer->isLoaded()) return;
    // An end past the samples could not be reached: with 48000 frames, a range end of 50000 is
    // taken as 48000.
    _rangeEnd = std::clamp(_range->getEndInSamples(), 0, buffer->getSampleCount());
}

double BVMemoryPlayer::getRangeDuration(BVWaveformRange* range) {
    const double rate = getSourceSampleRate();
    return rate > 0 ? (range->getEndInSamples() - range->getStartInSamples()) / rate : 0.0;
}

void BVMemoryPlayer::clearRangeIfNeeded() {
    _range = nullptr;
    _rangeEnd = kNoRangeEnd;
    stopTimer();
}

void BVMemoryPlayer::stop() {
    BV_LOG_SCOPE();
    // Prepared before the base class runs the stop callback, which may destroy this player. The
    // rewind has to come last, since the base class seeks to 0.
    const auto rewindRange = _alive.guard([this] {
        if (!_range) return;
        stopTimer();
        setCurrentPositionInSamples(_range->getStartInSamples());
    });
    BVPlayer::stop();
    rewindRange();
}

void BVMemoryPlayer::update(float deltaSeconds) {
    if (!_ready) return;
    const auto followRangeIfAlive = _alive.guard([this] { followRange(); });
    BVPlayer::update(deltaSeconds);
    followRangeIfAlive();
}

// For a looping range from 1000 to 48000 in a file of 48000 frames, a position of 200 means that
// the file has wrapped, and playing moves to 1000. Without looping, reaching the end calls `stop`,
// which also rewinds to the start and ends the timer.
void BVMemoryPlayer::followRange() {
    if (!_range) return;
    const int position = getCurrentPositionInSamples();
    const int start = _range->getStartInSamples();
    if (!isLooping()) {
        if (position >= _rangeEnd) stop();
    } else if (position >= _rangeEnd || position < start) {
        // A range that reaches the end of the file has wrapped to 0 before we get to see it there.
        setCurrentPositionInSamples(start);
    }
}

void BVMemoryPlayer::changeTempoAsync(float tempo, int parts, const std::function<void(int)>& partDone) {
    // This change builds on the result of the one before.
    _tempoTask.join();
    adoptStretchedSamples();

    const std::shared_ptr<BVAudioBuffer> buffer = getAudioBuffer();
    // Relative to the samples as they are now: going from tempo 1.2 to 1.5 stretches by 1.25. The
    // negated test below also turns away NaN.
    const double speedUp = tempo / _tempo;
    if (!buffer || !buffer->isLoaded() || parts < 1 || !(speedUp > 0 && speedUp <= kGreatestSpeedUp)) return;
    if (buffer->getSampleCount() / speedUp > BVAudioBuffer::kMaxFrames) return;
    _tempo = tempo;

    // Runs later on the engine thread, when the player may be gone, hence the guard. It adopts the
    // latest offer, which may be newer than the part it reports.
    const auto report = _alive.guard([this, partDone](int part) {
        adoptStretchedSamples();
        if (partDone) partDone(part);
    });
    const auto onPart = [this, report](int part, std::unique_ptr<SampleBuffer> samples) {
        offerStretchedSamples(std::move(samples));
        BVCocosThread::invoke("change_tempo_buffer_processed", [report, part] { report(part); });
    };
    // The task holds on to the buffer it started from, because adopting a part replaces the
    // player's buffer while later parts are still being made from the old one.
    _tempoTask.setTask(
        1, [source = buffer->shareSampleBuffer(), rate = buffer->getSampleRate(), speedUp, parts, onPart](
               unsigned, unsigned) { stretch(*source, rate, speedUp, parts, onPart); });
    _tempoTask.dispatch();
}

// The swap leaves the previous offer in `samples`, so it is freed after the lock is released.
void BVMemoryPlayer::offerStretchedSamples(std::unique_ptr<SampleBuffer> samples) {
    const std::lock_guard lock(_stretchedSamplesMutex);
    _stretchedSamples.swap(samples);
}

void BVMemoryPlayer::adoptStretchedSamples() {
    const std::lock_guard lock(_stretchedSamplesMutex);
    if (!_stretchedSamples) return;
    getAudioBuffer()->replaceSampleBuffer(std::move(_stretchedSamples));
    _implementation->audioBufferDidChange();
    // The stretched buffer has a different length, so the range's end is clamped again.
    setCurrentEndPositionInSamples();
}

// `output` needs room for the ratio times `frames`: 800 frames for 1000 at a ratio of 0.8. Without
// `flush`, what does not fit stays in the processor for the next call.
int BVMemoryPlayer::changeTempo(const float* input, float* output, unsigned channels, unsigned frames,
                                soundtouch::SoundTouch& soundTouch, bool flush) {
    const auto room = static_cast<unsigned>(soundTouch.getInputOutputSampleRatio() * frames);
    return static_cast<int>(pump(soundTouch, input, frames, output, room, channels, flush));
}
