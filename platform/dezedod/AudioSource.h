#pragma once

namespace dezedod::Dzi {

/// A loop count: 0 plays once, n makes n more passes, and this one never ends.
constexpr int kLoopForever = -1;
constexpr int kMaxChannels = 2;

/// A block is one frame: a float for each channel.
struct SampleInfo {
    /// 1 or 2.
    int channels = 0;
    double sampleRate = 0;
    int blockCount = 0;
    int loopStart = 0;
    int loopEnd = 0;
    int loopCount = 0;

    bool loopsAfter(int passesCompleted) const { return loopCount < 0 || passesCompleted < loopCount; }
};

/// Where a graph sound pulls its frames from. Format and length are fixed once the sound has it; from then
/// on it is called on the render thread only, and must not block, allocate or log.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    /// A source is played only if it is inited, ready and has not failed.
    virtual bool isInited() const = 0;
    virtual bool isReady() const = 0;
    virtual bool isFailed() const = 0;
    virtual const SampleInfo& getSampleInfo() const = 0;
    virtual int getNumBlocks() const = 0;

    /// Writes interleaved frames and returns how many; the kit takes the rest for silence.
    virtual int read(float* out, int frames) = 0;
    /// Ends the sound.
    virtual bool isDone() = 0;
    /// The source is fading out by itself, and a seek should wait until it is done.
    virtual bool isReleasing() { return false; }

    /// From 0 to the block count.
    virtual void setBlockPos(int position) = 0;
    virtual int getBlockPos() const = 0;
    virtual void setLoopCount(int count) = 0;
};

}  // namespace dezedod::Dzi
