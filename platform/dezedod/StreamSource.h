#pragma once

#include <semaphore.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "dezedod/AudioSource.h"
#include "dezedod/DzCustomStream.h"

namespace dezedod::Dzi {

/// A custom stream, read ahead on a thread of its own into a ring of chunks. That thread always goes on
/// from the end to the beginning, so looping is the render thread's choice alone and has no seam.
/// When the ring runs dry, as it does for a moment after a seek, the sound waits in silence.
class StreamSource final : public AudioSource {
public:
    /// Opens the stream on the calling thread.
    explicit StreamSource(std::unique_ptr<DzCustomStream> stream);
    ~StreamSource() override;

    bool isInited() const override { return _stream != nullptr; }
    bool isReady() const override { return _reader.joinable(); }
    bool isFailed() const override { return _failed; }
    const SampleInfo& getSampleInfo() const override { return _info; }
    int getNumBlocks() const override { return _info.blockCount; }

    int read(float* out, int frames) override;
    bool isDone() override { return _position == _info.blockCount && !_info.loopsAfter(_passes); }
    void setBlockPos(int position) override;
    int getBlockPos() const override { return _position; }
    void setLoopCount(int count) override { _info.loopCount = count; }

private:
    static constexpr int kChunkFrames = 1024;
    /// 0.7 s at 48 kHz.
    static constexpr std::uint32_t kChunkCount = 32;

    /// Never reaches across the end of the stream.
    struct Chunk {
        std::uint32_t seekSerial;
        int frames;
        std::array<std::int16_t, kChunkFrames * kMaxChannels> samples;
    };

    struct alignas(std::uint64_t) Seek {
        std::uint32_t serial;
        int frame;
    };

    void readAhead(const std::stop_token& stop);
    /// The chunk that holds the play position; null when it has not been read yet.
    const Chunk* currentChunk();
    void giveBackChunks(std::uint32_t upTo);
    void wrapIfLooping();

    std::unique_ptr<DzCustomStream> _stream;
    SampleInfo _info;
    bool _failed = false;

    // The render thread's.
    int _position = 0;
    int _framesUsedOfChunk = 0;
    int _passes = 0;

    std::array<Chunk, kChunkCount> _ring;
    std::atomic<std::uint32_t> _chunksWritten = 0;
    std::atomic<std::uint32_t> _chunksUsed = 0;
    std::atomic<Seek> _seek = Seek{};
    static_assert(std::atomic<Seek>::is_always_lock_free);
    /// Posting takes no lock, which signalling a condition variable would.
    sem_t _wakeReader;
    std::jthread _reader;
};

}  // namespace dezedod::Dzi
