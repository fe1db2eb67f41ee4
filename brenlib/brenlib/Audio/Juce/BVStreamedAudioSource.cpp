/*
 * Plays a file through a read-ahead buffer whose time line never ends: the inner source repeats
 * the file for ever, and the outer one subtracts the start of the present pass to give a position
 * in the file. Looping moves that start forward after each block; otherwise the position runs on,
 * and what lies past the end is cleared.
 */
#include "brenlib/Audio/Juce/BVStreamedAudioSource.h"

#include "juce/OutputDevice.h"

namespace {

constexpr int kReadAheadFrames = 32768;
/// Always two: the reader doubles a mono file, and leaves out the further channels of a wider one.
constexpr int kChannels = 2;
constexpr bool kOwnsSource = true;
constexpr bool kPrefill = true;
constexpr juce::uint32 kReadAheadWaitMilliseconds = 10000;

/// The file, over and over, with a position that never wraps.
class EndlessReaderSource final : public juce::AudioFormatReaderSource {
public:
    // The false leaves the reader with its owner.
    explicit EndlessReaderSource(juce::AudioFormatReader& reader) : AudioFormatReaderSource(&reader, false) {}

    juce::int64 getTotalLength() const override { return std::numeric_limits<juce::int64>::max(); }

    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override {
        const juce::int64 length = getAudioFormatReader()->lengthInSamples;
        const juce::int64 position = getNextReadPosition();
        for (int done = 0; done < info.numSamples;) {
            // With 100 frames in the file, 80 frames from position 250 are read as 50 from frame
            // 50, then 30 from frame 0.
            const juce::int64 start = (position + done) % length;
            const int count = static_cast<int>(std::min<juce::int64>(info.numSamples - done, length - start));
            getAudioFormatReader()->read(info.buffer, info.startSample + done, count, start, true, true);
            done += count;
        }
        setNextReadPosition(position + info.numSamples);
    }
};

}  // namespace

BVStreamedAudioSource::BVStreamedAudioSource(juce::AudioFormatReader& reader,
                                             juce::TimeSliceThread& readAheadThread)
    : _readAhead(new EndlessReaderSource(reader), readAheadThread, kOwnsSource, kReadAheadFrames, kChannels,
                 kPrefill),
      _length(reader.lengthInSamples) {}

void BVStreamedAudioSource::prepareToPlay(int blockFrames, double sampleRate) {
    _readAhead.prepareToPlay(blockFrames, sampleRate);
}

void BVStreamedAudioSource::releaseResources() {
    // The buffer stays: filling it again would hold up every return to the foreground.
}

void BVStreamedAudioSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& info) {
    if (info.numSamples == 0) return;
    if (!audio_output::keepsRealTime()) waitForReadAhead(info);
    // Taken before the read, which moves the position on.
    const juce::int64 framesToEnd = _length - getNextReadPosition();
    _readAhead.getNextAudioBlock(info);

    if (_looping) {
        // Skips whole passes only: with a length of 100, position 230 moves the start on by 200
        // and leaves 30. This also brings back a position that ran past the end before looping was
        // switched on.
        _passStart += getNextReadPosition() / _length * _length;
    } else if (framesToEnd < info.numSamples) {
        // With 30 frames left, a block of 100 keeps 30 and clears 70, which hold the file's start
        // read again. Past the end the count is negative, and the whole block is cleared.
        const int audible = static_cast<int>(std::max<juce::int64>(framesToEnd, 0));
        info.buffer->clear(info.startSample + audible, info.numSamples - audible);
    }
}

void BVStreamedAudioSource::waitForReadAhead(const juce::AudioSourceChannelInfo& info) {
    // Setting the position wakes the thread, which otherwise paces itself for real time.
    _readAhead.setNextReadPosition(_readAhead.getNextReadPosition());
    // Waits for a limited time; after that the block goes ahead with whatever has been read.
    _readAhead.waitForNextAudioBlockReady(info, kReadAheadWaitMilliseconds);
}

void BVStreamedAudioSource::setNextReadPosition(juce::int64 position) {
    // Seeks within the present pass, so a short move can still find its frames in the buffer.
    _readAhead.setNextReadPosition(_passStart + std::max<juce::int64>(position, 0));
}

juce::int64 BVStreamedAudioSource::getNextReadPosition() const {
    return _readAhead.getNextReadPosition() - _passStart;
}
