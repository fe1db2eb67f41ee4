#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BVAudioEngineImplementation;
class BVBaseAudioIOCallback;
class BVPlayerImplementation;
class BVSynthesizerImplementation;
class EventBus;

/// The process's audio engine: hides which back end runs, tells synthesizers and players about that
/// back end's life, and hands the mix to the output taps. Engine thread only, except where noted.
/// Whatever is forwarded to the back end needs `initialize` first.
class BVAudioEngine {
public:
    /// A back end has started.
    struct EventCreateImplementation {};
    /// The back end is about to shut down: release everything it made.
    struct EventDestroyImplementation {};
    /// Posted while the device still runs.
    struct EventAudioPause {};
    /// Posted when the device runs again.
    struct EventAudioResume {};

    struct AudioConfig {
        std::string engineName;
    };

    /// Borrowed taps in ascending order of priority.
    class AudioIOCallbackArray : public std::vector<BVBaseAudioIOCallback*> {
    public:
        void addAudioIOCallback(BVBaseAudioIOCallback* tap);
        void removeAudioIOCallback(BVBaseAudioIOCallback* tap);
        void sort();
    };

    BVAudioEngine();
    virtual ~BVAudioEngine();

    /// Starts the back end that "config/audio.json" names: JUCE for "juce", otherwise Dezedod. A second
    /// call replaces the back end and keeps the bus, so synthesizers and players move over to the new one.
    void initialize();
    /// Keeps the current name when the file offers none.
    void loadConfiguration(const std::string& path);
    const AudioConfig& getConfig() const { return _config; }
    /// Installs a back end without starting it; with `initialize`, goes on to `initialize()`.
    void changeImplementation(std::unique_ptr<BVAudioEngineImplementation> implementation, bool initialize);
    void shutDown();

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    /// Carries the events above; null before `initialize`.
    const std::shared_ptr<EventBus>& getEventBus() const { return _bus; }

    /// Both wait for the block being tapped, so a removed tap can be destroyed at once. The audio thread
    /// never waits for them.
    void addAudioIOCallback(BVBaseAudioIOCallback* tap);
    void removeAudioIOCallback(BVBaseAudioIOCallback* tap);
    /// Runs the taps. Audio thread.
    void audioDeviceIOCallback(const float** inputs, int numInputs, float** outputs, int numOutputs,
                               int numSamples);

    void setInputChannels(int count);
    int activeInputChannels();
    int activeOutputChannels();
    double getDeviceSampleRate();
    int getAudioBufferSize();
    float getOutputLevel();
    void setUseOutputLevelMeter(bool use);

    virtual std::unique_ptr<BVSynthesizerImplementation> createSynthesizerImplementation();
    virtual std::unique_ptr<BVPlayerImplementation> createStreamedPlayerImplementation(
        const std::string& path, int mostFrames);
    virtual std::unique_ptr<BVPlayerImplementation> createMemoryPlayerImplementation(
        const std::string& path, const std::function<void(bool)>& loaded);

    /// Counts the reloads that follow a change of back end; the last one runs the ready callback.
    void incrementPendingImplementationCounter() { ++_pendingImplementationCounter; }
    void decrementPendingImplementationCounter();
    bool isImplementationReady() const { return _pendingImplementationCounter == 0; }
    void setImplementationReadyCallback(std::function<void()> callback);

private:
    /// Hands `taps` to the audio thread, and frees the list it had once no block is tapping it.
    void publishTaps(std::unique_ptr<const AudioIOCallbackArray> taps);

    /// Held while the taps change, never by the audio thread.
    std::mutex _mutex;
    AudioIOCallbackArray _taps;
    /// A copy of `_taps` that the audio thread reads, and how many blocks are reading it.
    std::unique_ptr<const AudioIOCallbackArray> _publishedTaps;
    std::atomic<const AudioIOCallbackArray*> _liveTaps = nullptr;
    std::atomic<int> _tapping = 0;
    std::shared_ptr<EventBus> _bus;
    std::unique_ptr<BVAudioEngineImplementation> _implementation;
    int _pendingImplementationCounter = 0;
    std::function<void()> _implementationReadyCallback;
    AudioConfig _config;
    bool _paused = false;
};
