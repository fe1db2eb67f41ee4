/*
 * Opens a file and plays it through a source that reads ahead on this player's own thread. The
 * chain is built in the constructor, and without a readable file it plays silence.
 */
#include "brenlib/Audio/Juce/BVJuceStreamedPlayerImplementation.h"

#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Audio/Juce/BVStreamedAudioSource.h"

namespace {

constexpr double kSampleRateWithoutFile = 44100;
constexpr int kThreadStopMilliseconds = 1000;

}  // namespace

BVJuceStreamedPlayerImplementation::BVJuceStreamedPlayerImplementation(BVJuceEngine* engine, std::string path,
                                                                       int mostFrames)
    : BVJucePlayerImplementation(engine), _path(std::move(path)), _mostFrames(mostFrames) {
    // Called here because the base constructor could not reach our `createSource`, which also
    // needs `_path` and `_mostFrames` set.
    setup();
}

BVJuceStreamedPlayerImplementation::~BVJuceStreamedPlayerImplementation() {
    // The chain goes first, since its source uses both the thread and the reader.
    tearDown();
    _readAheadThread.stopThread(kThreadStopMilliseconds);
}

double BVJuceStreamedPlayerImplementation::getSourceSampleRate() {
    return _reader ? _reader->sampleRate : kSampleRateWithoutFile;
}

std::unique_ptr<juce::PositionableAudioSource> BVJuceStreamedPlayerImplementation::createSource() {
    _reader = BVJuceHelper::createReaderFor(_path, _mostFrames);
    // An empty file counts as unreadable, and the thread is not started for it.
    if (!_reader || _reader->lengthInSamples == 0) return nullptr;
    _readAheadThread.startThread();
    return std::make_unique<BVStreamedAudioSource>(*_reader, _readAheadThread);
}
