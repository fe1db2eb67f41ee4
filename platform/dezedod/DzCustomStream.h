#pragma once

#include <cstdint>

namespace dezedod {

/// A decoder that the app supplies. The kit calls `init` first, asks nothing more of a stream that has
/// failed, and calls from one thread at a time, never the render thread.
class DzCustomStream {
public:
    virtual ~DzCustomStream() = default;

    virtual void init() = 0;
    virtual bool isFailed() const = 0;

    /// 1 or 2.
    virtual int getChannels() const = 0;
    virtual int getSampleRate() const = 0;
    /// Lengths and positions count frames.
    virtual int getLength() const = 0;

    /// Writes interleaved frames and returns how many: fewer than asked at the end.
    virtual int read(std::int16_t* out, int frames) = 0;
    virtual void setPlayPosition(int frame) = 0;
    virtual int getPlayPosition() const = 0;
};

}  // namespace dezedod
