#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "brenlib/Audio/BVAudioBuffer.h"
#include "brenlib/Audio/BVPlayer.h"
#include "brenlib/Audio/BVWaveformRange.h"
#include "brenlib/Misc/BVCPUAsyncTask.h"

namespace soundtouch {
class SoundTouch;
}

/// A player that decodes its whole file first. It can play a range of it, and change its tempo
/// without changing its pitch.
class BVMemoryPlayer : public BVPlayer {
public:
    /// `loaded` may be empty; it is told whether the file was decoded.
    static std::unique_ptr<BVMemoryPlayer> createUnique(const std::string& path,
                                                        const std::function<void(bool)>& loaded);
    static std::shared_ptr<BVMemoryPlayer> createShared(const std::string& path,
                                                        const std::function<void(bool)>& loaded);

    BVMemoryPlayer(const std::string& path, const std::function<void(bool)>& loaded);
    /// Waits for a tempo change that is under way.
    ~BVMemoryPlayer() override;

    std::shared_ptr<BVAudioBuffer> getAudioBuffer();

    /// Plays from the start of the range, and loops or stops in the frame that finds it at the end.
    void playRange(BVWaveformRange* range);
    void setCurrentEndPositionInSamples();
    /// In seconds; 0 before the file is decoded.
    double getRangeDuration(BVWaveformRange* range);
    /// Also stops the timer.
    void clearRangeIfNeeded();

    /// With a range, goes back to its start.
    void stop() override;
    void update(float deltaSeconds) override;

    /// Stretches the samples on a worker thread so that they have `tempo` times the file's tempo.
    /// Playing goes on meanwhile; `partDone` gets 0 … `parts` − 1 as each part takes effect. Does nothing
    /// before the file is decoded, or for a tempo whose result could not be held in memory.
    void changeTempoAsync(float tempo, int parts, const std::function<void(int)>& partDone);

    /// Feeds interleaved frames to the processor, and returns how many it gave for `output`: at most
    /// `frames` times its input-to-output ratio. `flush` ends the input.
    static int changeTempo(const float* input, float* output, unsigned channels, unsigned frames,
                           soundtouch::SoundTouch& soundTouch, bool flush);

    void createImplementation() override;
    void destroyImplementation() override;

private:
    static constexpr int kNoRangeEnd = -1;

    void load(std::function<void(bool)> done);
    void followRange();
    void offerStretchedSamples(std::unique_ptr<BVAudioBuffer::SampleBuffer> samples);
    void adoptStretchedSamples();

    int _rangeEnd = kNoRangeEnd;
    std::string _filePath;
    /// Null unless a range is active.
    engine::RefPtr<BVWaveformRange> _range;
    double _tempo = 1.0;
    bool _ready = false;

    /// The worker's latest result, waiting for the engine thread. The samples being played are never
    /// written to: they are replaced whole.
    std::unique_ptr<BVAudioBuffer::SampleBuffer> _stretchedSamples;
    std::mutex _stretchedSamplesMutex;
    BVCPUAsyncTask _tempoTask;
};
