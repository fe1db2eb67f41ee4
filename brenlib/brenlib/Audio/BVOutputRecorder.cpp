/*
 * Taps the device's output and writes it to a file without encoding on the audio thread. The audio
 * callback copies each block into the FIFO of JUCE's threaded writer, and a background thread
 * encodes from there into a stream that notes failed writes. The engine thread swaps writers under
 * a lock that the callback also takes, so a file can begin or end while the device runs. The
 * callback stays registered for the whole capture and returns at once while there is no writer.
 */
#include "brenlib/Audio/BVOutputRecorder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Audio/BVAudioWriter.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Misc/BVDebug.h"
#include "juce/OutputDevice.h"

namespace {

using ThreadedWriter = juce::AudioFormatWriter::ThreadedWriter;

constexpr std::uint32_t kTapPriority = 128;
constexpr int kMaxChannels = 2;
constexpr std::size_t kStreamBufferBytes = 32768;
/// How far the encoder may fall behind before blocks are dropped: 0.7 s at 48 kHz.
constexpr int kFifoFrames = 32768;
constexpr int kThreadStopMilliseconds = 1000;

/// Notes a failed write, which JUCE's threaded writer drops without a word.
class WatchedStream final : public juce::FileOutputStream {
public:
    WatchedStream(const juce::File& file, std::atomic<bool>& failed)
        : FileOutputStream(file, kStreamBufferBytes), _failed(failed) {}
    // Small writes first land in the stream's buffer, so a full disk may show only when the last
    // bytes are flushed. Flushing here catches that while `_failed` can still be set.
    ~WatchedStream() override {
        flush();
        if (getStatus().failed()) _failed = true;
    }

    bool write(const void* data, size_t size) override {
        const bool written = FileOutputStream::write(data, size);
        if (!written) _failed = true;
        return written;
    }

private:
    std::atomic<bool>& _failed;
};

// Returns null when the old file cannot be deleted, the stream does not open, or no writer can be
// made for the format.
std::unique_ptr<juce::AudioFormatWriter> createWriter(const juce::File& file, BVAudioFormat::FORMAT format,
                                                      std::atomic<bool>& writeFailed) {
    // The stream would append to an old file.
    if (file.existsAsFile()) {
        if (!file.deleteFile()) return nullptr;
        BVDebug::verb(BV_TAG, "Deleted old file", true);
    }
    auto stream = std::make_unique<WatchedStream>(file, writeFailed);
    if (stream->failedToOpen()) return nullptr;
    BVDebug::verb(BV_TAG, "Created fileStream", true);

    BVAudioEngine* audioEngine = BVApplication::shared()->getAudioEngine();
    std::unique_ptr<juce::AudioFormatWriter> writer(BVAudioWriter::getWriter(
        stream.get(), format, audioEngine->getDeviceSampleRate(),
        std::min(audioEngine->activeOutputChannels(), kMaxChannels), BVAudioWriter::kBitsPerSample));
    if (!writer) return nullptr;
    // The writer owns the stream from here on. Up to this point `stream` does, so the early return
    // above frees it.
    std::ignore = stream.release();
    BVDebug::verb(BV_TAG, "Created writer", true);
    return writer;
}

}  // namespace

struct BVOutputRecorder::Pipeline {
    /// Returns the previous writer, which the audio thread can no longer reach: finishing its file
    /// takes too long to do under the lock.
    std::unique_ptr<ThreadedWriter> exchangeWriter(std::unique_ptr<ThreadedWriter> next) {
        const juce::ScopedLock lock(writerLock);
        return std::exchange(activeWriter, std::move(next));
    }

    // Members are destroyed in reverse order, so the writer goes first, while the thread it runs
    // on and the flag its stream sets still exist.
    std::atomic<bool> writeFailed{false};
    juce::TimeSliceThread backgroundThread{"OutputRecorderThread"};
    juce::CriticalSection writerLock;
    std::unique_ptr<ThreadedWriter> activeWriter;
};

BVOutputRecorder::BVOutputRecorder()
    : BVBaseAudioIOCallback(kTapPriority), _pipeline(std::make_unique<Pipeline>()) {}

BVOutputRecorder::~BVOutputRecorder() {
    if (_capturing) stopCapturing();
}

bool BVOutputRecorder::startCapturing(const std::string& path, BVAudioFormat::FORMAT format) {
    BV_LOG_SCOPE();
    // Registers once per capture; calling again during a capture just moves on to another file.
    if (!std::exchange(_capturing, true)) BVApplication::shared()->getAudioEngine()->addAudioIOCallback(this);
    _pipeline->backgroundThread.startThread();
    startRecording(BVJuceHelper::fileAt(path), format);
    return true;
}

void BVOutputRecorder::stopCapturing() {
    BV_LOG_SCOPE();
    // Finishes the file while the background thread still runs. The thread is stopped last, when
    // no writer uses it any more.
    stopRecording();
    BVApplication::shared()->getAudioEngine()->removeAudioIOCallback(this);
    _capturing = false;
    if (!_pipeline->backgroundThread.stopThread(kThreadStopMilliseconds)) {
        BVDebug::warn(BV_TAG, "_backgroundThread was forcefully killed!", true);
    }
}

void BVOutputRecorder::startRecording(const juce::File& file, BVAudioFormat::FORMAT format) {
    BV_LOG_SCOPE();
    // Cleared before the file is opened, so that the flag speaks for the latest file.
    _pipeline->writeFailed = false;
    std::unique_ptr<juce::AudioFormatWriter> writer = createWriter(file, format, _pipeline->writeFailed);
    if (!writer) return;
    auto threadedWriter =
        std::make_unique<ThreadedWriter>(writer.release(), _pipeline->backgroundThread, kFifoFrames);
    BVDebug::verb(BV_TAG, "Created threadedWriter", true);
    // A writer that was still active is returned and destroyed at the end of this statement, which
    // finishes its file outside the lock.
    _pipeline->exchangeWriter(std::move(threadedWriter));
}

void BVOutputRecorder::stopRecording() {
    BV_LOG_SCOPE();
    _pipeline->exchangeWriter(nullptr);
}

bool BVOutputRecorder::isRecording() const {
    return _pipeline->activeWriter != nullptr;
}

bool BVOutputRecorder::wasCutShort() const {
    return _pipeline->writeFailed;
}

void BVOutputRecorder::audioDeviceIOCallbackInt(const float**, int, float** outputs, int, int numSamples) {
    // The other side holds this lock just to swap a pointer, so the audio thread is not kept
    // waiting while a file is finished.
    const juce::ScopedLock lock(_pipeline->writerLock);
    if (!_pipeline->activeWriter) return;
    // A block that does not fit is dropped, unless the device can afford to wait for the encoder.
    while (!_pipeline->activeWriter->write(outputs, numSamples) && !audio_output::keepsRealTime()) {
        juce::Thread::sleep(1);
    }
}
