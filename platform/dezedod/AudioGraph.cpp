/*
 * Mixes the sounding nodes for an audio device. execute queues a copy of a command; render runs
 * the queue, lets each sounding node render into _mix, and spreads that over the device's
 * channels. It deletes nothing itself: used commands and abandoned nodes go onto two more stacks,
 * which collectGarbage empties. The mix chain, the buffers and the callback are render's while the
 * device runs, so the other methods stop or close the output before they touch them.
 */
#include "dezedod/AudioGraph.h"

#include <algorithm>

#include "dezedod/Allocatable.h"

namespace dezedod::Dzi {
namespace {

/// A mono output gets the mean of both sides; channels beyond the second are silent.
void distribute(const float* mix, int frames, float* const* channels, int channelCount) {
    for (int frame = 0; frame < frames; ++frame, mix += kMaxChannels) {
        if (channelCount == 1) {
            channels[0][frame] = (mix[0] + mix[1]) / 2;
            continue;
        }
        for (int channel = 0; channel < channelCount; ++channel)
            channels[channel][frame] = channel < kMaxChannels ? mix[channel] : 0.0f;
    }
}

}  // namespace

AudioGraph& AudioGraph::shared() {
    static auto* const graph = new AudioGraph;
    return *graph;
}

void AudioGraph::execute(const Command& command) {
    _commands.push(new Command(command));
}

void AudioGraph::setRenderCallback(RenderCallback callback) {
    if (_device) _device->stop();
    _renderCallback = std::move(callback);
    if (_device) startRendering();
}

void AudioGraph::openOutput() {
    closeOutput();
    _device = audio_output::open();
    _format = _device->format();
    // Sized before rendering starts: render fills frames * kMaxChannels floats, so frames must not
    // exceed blockFrames.
    _mix.resize(static_cast<std::size_t>(_format.blockFrames) * kMaxChannels);
    _scratch.resize(Resampler::scratchSize(_format.blockFrames));
    startRendering();
}

void AudioGraph::startRendering() {
    _device->start(std::bind_front(&AudioGraph::render, this));
}

template <class Visit>
void AudioGraph::sweep(Visit visit) {
    // Holds the address of the pointer that led to the node, so the first node and later ones are
    // unlinked alike. If the second of three is silent, the first one's next is set to the third,
    // and link stays put to visit that.
    for (SourceNode** link = &_firstInMix; *link;) {
        SourceNode* const node = *link;
        if (node->isSounding()) visit(*node);
        // Asked again because visit may have ended the node.
        if (node->isSounding()) {
            link = &node->next;
            continue;
        }
        *link = node->next;
        node->inMix = false;
        // Comes last, because push overwrites next and collectGarbage may delete the node from
        // then on.
        if (node->isAbandoned()) _abandonedNodes.push(node);
    }
}

void AudioGraph::runCommands() {
    _commands.drain([this](Command* command) {
        SourceNode* const node = command->node;
        node->run(*command);
        // Whatever the command was: the next sweep sorts out the silent and the abandoned.
        if (!std::exchange(node->inMix, true)) node->next = std::exchange(_firstInMix, node);
        _spentCommands.push(command);
    });
}

void AudioGraph::render(float* const* channels, int channelCount, int frames) {
    runCommands();
    std::fill_n(_mix.data(), frames * kMaxChannels, 0.0f);
    sweep([&](SourceNode& node) { node.render(_mix.data(), frames, _format.sampleRate, _scratch.data()); });
    distribute(_mix.data(), frames, channels, channelCount);
    if (_renderCallback) _renderCallback(_mix.data(), frames, sizeof(float), kMaxChannels);
}

void AudioGraph::collectGarbage() {
    _spentCommands.drain([](Command* command) { delete command; });
    _abandonedNodes.drain([](SourceNode* node) { delete &node->getOwner(); });
}

void AudioGraph::shutDown() {
    // Once the output is closed, this thread can do render's part: run what is still queued and
    // sweep the chain.
    closeOutput();
    _renderCallback = nullptr;
    runCommands();
    sweep([](SourceNode& node) { node.finish(); });
    collectGarbage();
}

}  // namespace dezedod::Dzi
