#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "dezedod/AudioSource.h"
#include "dezedod/Resampler.h"

namespace dezedod::Dzi {

class Allocatable;
class SourceNode;

/// One step of a sound's transport, on its way to the render thread.
struct Command {
    enum class Kind { Play, Stop, SetPlayPosition, Destroy };

    SourceNode* node;
    Kind kind;
    /// Counts a sound's plays, or its seeks, so that it can tell which of them a report is about.
    std::uint32_t serial = 0;
    int frame = 0;
    Command* next = nullptr;
};

/// The render thread's half of a sound. Other threads touch only `settings` and `report`.
class SourceNode {
public:
    /// Written by the sound. Only the latest value matters, so these need no command.
    struct Settings {
        std::atomic<float> volume = 1.0f;
        std::atomic<float> speed = 1.0f;
        std::atomic<int> loopCount = 0;
    };

    /// Written by the render thread.
    struct Report {
        std::atomic<int> position = 0;
        /// The serials of the last seek that `position` includes, and of the last play that has ended.
        std::atomic<std::uint32_t> seekDone = 0;
        std::atomic<std::uint32_t> playEnded = 0;
    };

    SourceNode(Allocatable& owner, AudioSource& source) : _owner(owner), _source(source) {}

    void run(const Command& command);
    /// Adds a block to the interleaved stereo `mix`.
    void render(float* mix, int frames, int sampleRate, float* scratch);
    /// Ends the sound without a fade.
    void finish();

    bool isSounding() const { return _state != State::Stopped; }
    /// Its owner has let go, and no further command will come.
    bool isAbandoned() const { return _abandoned; }
    Allocatable& getOwner() const { return _owner; }

    Settings settings;
    Report report;
    /// The graph's: chains the nodes that it mixes, and later those that it has to free.
    SourceNode* next = nullptr;
    bool inMix = false;

private:
    enum class State { Stopped, Starting, Playing, Stopping };

    void stop();
    void applySeek();

    Allocatable& _owner;
    AudioSource& _source;
    Resampler _resampler;
    State _state = State::Stopped;
    float _gain = 0;
    std::uint32_t _playSerial = 0;
    /// Held back during a fade-out, which would otherwise jump to the new place and move on from it.
    std::optional<Command> _seek;
    bool _abandoned = false;
};

}  // namespace dezedod::Dzi
