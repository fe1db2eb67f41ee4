/*
 * Decodes a stream on a reader thread into a ring of chunks, from which the render thread copies
 * frames out as floats. Two counters run the ring: the reader raises `_chunksWritten` once a chunk
 * is filled, and the render thread raises `_chunksUsed` and posts the semaphore when it gives
 * chunks back. A seek publishes a new serial, and chunks stamped with an older one are dropped
 * unheard.
 */
#include "dezedod/StreamSource.h"

#include <algorithm>

#include "juce/OutputDevice.h"

namespace dezedod::Dzi {
namespace {

constexpr float kFullScale = 32768;

}  // namespace

StreamSource::StreamSource(std::unique_ptr<DzCustomStream> stream) : _stream(std::move(stream)) {
    // Ahead of the early returns, since the destructor posts to it and destroys it whatever became
    // of the stream.
    sem_init(&_wakeReader, 0, 0);
    if (!_stream) return;
    _stream->init();
    _failed = _stream->isFailed();
    if (_failed) return;
    _info = {.channels = _stream->getChannels(),
             .sampleRate = static_cast<double>(_stream->getSampleRate()),
             .blockCount = _stream->getLength(),
             .loopEnd = _stream->getLength()};
    if (_info.channels < 1 || _info.channels > kMaxChannels || _info.sampleRate <= 0) return;
    if (_info.blockCount > 0)
        _reader = std::jthread([this](const std::stop_token& stop) { readAhead(stop); });
}

StreamSource::~StreamSource() {
    _reader.request_stop();
    // After the stop request, so that a reader woken from a full ring sees it and leaves; the next
    // line joins the thread before the semaphore goes.
    sem_post(&_wakeReader);
    _reader = {};
    sem_destroy(&_wakeReader);
}

void StreamSource::readAhead(const std::stop_token& stop) {
    std::uint32_t seekSerial = 0;
    int position = 0;
    while (!stop.stop_requested()) {
        // The counts may wrap: unsigned subtraction still gives the fill, and 32 divides 2^32, so
        // the ring index runs on without a jump.
        if (_chunksWritten - _chunksUsed == kChunkCount) {
            sem_wait(&_wakeReader);
            continue;
        }
        if (const Seek seek = _seek; seek.serial != seekSerial) {
            seekSerial = seek.serial;
            position = seek.frame;
        }
        // With 2500 frames the chunks hold 1024, 1024 and 452, and then 2500 wraps to 0. A seek to
        // the very end wraps as well.
        position %= _info.blockCount;
        if (_stream->getPlayPosition() != position) _stream->setPlayPosition(position);

        Chunk& chunk = _ring[_chunksWritten % kChunkCount];
        chunk.seekSerial = seekSerial;
        chunk.frames = std::min(kChunkFrames, _info.blockCount - position);
        // What a damaged stream does not deliver stays silent, so that it keeps its length.
        const int given = _stream->read(chunk.samples.data(), chunk.frames);
        std::fill(chunk.samples.begin() + given * _info.channels, chunk.samples.end(), 0);
        position += chunk.frames;
        ++_chunksWritten;
    }
}

void StreamSource::giveBackChunks(std::uint32_t upTo) {
    _framesUsedOfChunk = 0;
    _chunksUsed = upTo;
    sem_post(&_wakeReader);
}

void StreamSource::setBlockPos(int position) {
    if (position == _position) return;
    _position = position;
    // Counted before the seek is known to the reader, so that nothing it reads for the seek is dropped.
    const std::uint32_t stale = _chunksWritten;
    _seek = Seek{_seek.load().serial + 1, position};
    giveBackChunks(stale);
}

const StreamSource::Chunk* StreamSource::currentChunk() {
    while (true) {
        if (_chunksUsed == _chunksWritten) {
            // A real-time output must not wait, so `read` comes up short; otherwise this waits for
            // the reader.
            if (audio_output::keepsRealTime()) return nullptr;
            std::this_thread::yield();
        } else if (const Chunk& chunk = _ring[_chunksUsed % kChunkCount];
                   chunk.seekSerial == _seek.load().serial) {
            return &chunk;
        } else {
            // The reader was still filling this chunk for an older position when the seek came.
            giveBackChunks(_chunksUsed + 1);
        }
    }
}

void StreamSource::wrapIfLooping() {
    if (_position < _info.blockCount || !_info.loopsAfter(_passes)) return;
    _position = 0;
    if (_info.loopCount > 0) ++_passes;
}

int StreamSource::read(float* out, int frames) {
    wrapIfLooping();
    int written = 0;
    while (written < frames && _position < _info.blockCount) {
        const Chunk* const chunk = currentChunk();
        if (!chunk) break;
        const int count = std::min(frames - written, chunk->frames - _framesUsedOfChunk);
        const std::int16_t* const samples = chunk->samples.data() + _framesUsedOfChunk * _info.channels;
        out = std::transform(samples, samples + count * _info.channels, out,
                             [](std::int16_t sample) { return sample / kFullScale; });
        written += count;
        _position += count;
        _framesUsedOfChunk += count;
        if (_framesUsedOfChunk == chunk->frames) giveBackChunks(_chunksUsed + 1);
        wrapIfLooping();
    }
    return written;
}

}  // namespace dezedod::Dzi
