#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dezedod/AtomicStack.h"
#include "dezedod/SourceNode.h"
#include "juce/OutputDevice.h"

namespace dezedod::Dzi {

/// Mixes the sounding nodes into the output. The render thread takes no lock here, and neither allocates
/// nor frees: spent commands and abandoned sounds go back to `collectGarbage`.
/// Engine thread only, except `execute`.
class AudioGraph {
public:
    /// Sees each finished block as interleaved floats, on the render thread.
    using RenderCallback = std::function<void(const float* block, int frames, int sampleBytes, int channels)>;

    static AudioGraph& shared();

    /// Runs the command before the next block, after those given earlier. Any thread but the render thread.
    void execute(const Command& command);
    void setRenderCallback(RenderCallback callback);

    void openOutput();
    void closeOutput() { _device.reset(); }
    int getSampleRate() const { return _format.sampleRate; }
    void collectGarbage();
    void shutDown();

private:
    AudioGraph() = default;

    void startRendering();
    void render(float* const* channels, int channelCount, int frames);
    void runCommands();
    /// Calls `visit` with every sounding node, and takes those that are silent afterwards out of the mix.
    template <class Visit>
    void sweep(Visit visit);

    std::unique_ptr<audio_output::Device> _device;
    audio_output::Format _format;
    RenderCallback _renderCallback;
    std::vector<float> _mix;
    std::vector<float> _scratch;
    SourceNode* _firstInMix = nullptr;

    AtomicStack<Command> _commands;
    AtomicStack<Command> _spentCommands;
    AtomicStack<SourceNode> _abandonedNodes;
};

}  // namespace dezedod::Dzi
