#pragma once

#include <functional>
#include <memory>
#include <vector>

/// Where the mix goes. Every audio back end plays on these devices; none of them needs JUCE.
namespace audio_output {

struct Format {
    int sampleRate = 48000;
    int blockFrames = 128;
    int channels = 2;
};

/// Pulls blocks from a renderer between `start` and `stop`. Destroying a device stops it.
class Device {
public:
    /// Overwrites `frames` frames, at most a block, of each channel. Runs on the audio thread.
    using Renderer = std::function<void(float* const* channels, int channelCount, int frames)>;

    explicit Device(const Format& format) : _format(format) {}
    virtual ~Device() = default;

    virtual void start(Renderer renderer) = 0;
    /// The renderer is not running, and never runs again, once this returns.
    virtual void stop() = 0;

    const Format& format() const { return _format; }

private:
    Format _format;
};

enum class Kind {
    /// The machine's default sound device. Without one: Silent, and one line on stderr.
    System,
    /// Keeps real time and throws the sound away. After a second of silence it wakes less often, so the
    /// next sound can begin a few blocks late.
    Silent,
    /// Has no clock: renders only inside `renderOnDemand`.
    OnDemand,
};

/// Chooses what `open` gives from now on; System at first.
void select(Kind kind, const Format& format = {});

/// A stopped device of the selected kind and format; never null.
std::unique_ptr<Device> open();

/// False for the on-demand kind. Its blocks have no deadline and come as fast as they are asked for,
/// so a renderer waits for its helper threads where it would otherwise skip sound.
bool keepsRealTime();

/// Marks a stream, such as a backing track or a take played back, as playing while it lives. A sound card
/// keeps its queue meanwhile: shortening it skips what it holds, and that much of the stream would be lost,
/// leaving the music behind the lesson clock from then on. Any thread; holds may overlap.
class StreamHold {
public:
    StreamHold();
    ~StreamHold();
    StreamHold(const StreamHold&) = delete;
    StreamHold& operator=(const StreamHold&) = delete;
};

/// Whether a `StreamHold` lives. Any thread, the audio thread too.
bool streamsPlaying();

/// Renders on the calling thread, block by block, and returns one vector for each channel. They hold
/// silence while no on-demand device is started.
std::vector<std::vector<float>> renderOnDemand(int frames);

}  // namespace audio_output
