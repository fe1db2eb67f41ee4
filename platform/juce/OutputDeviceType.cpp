/*
 * Lets JUCE play through the selected output device by wrapping it as a JUCE device. The type
 * creates the wrapper, which takes its output at construction; `open` merely permits `start`. From
 * then on the output pulls each block through the JUCE callback and then through `_afterMix`, on
 * the audio thread and in the same buffers.
 */
#include "juce/OutputDeviceType.h"

namespace audio_output {
namespace {

constexpr const char* kTypeName = "Output";
constexpr const char* kDeviceName = "Default";

/// A device as JUCE sees one. Its format is the only one on offer, whatever `open` asks for.
class JuceDevice final : public juce::AudioIODevice {
public:
    explicit JuceDevice(Device::Renderer afterMix)
        : AudioIODevice(kDeviceName, kTypeName),
          _afterMix(std::move(afterMix)),
          _device(audio_output::open()) {}
    // The render lambda holds `this`, so rendering has to end before the members go.
    ~JuceDevice() override { close(); }

    juce::String open(const juce::BigInteger&, const juce::BigInteger&, double, int) override {
        _open = true;
        return {};
    }

    void close() override {
        stop();
        _open = false;
    }

    void start(juce::AudioIODeviceCallback* callback) override {
        stop();
        if (!_open || !callback) return;
        _callback = callback;
        // Comes before rendering starts, so that the callback can prepare for the rate and block
        // size before its first block.
        callback->audioDeviceAboutToStart(this);
        _device->start([this, callback](float* const* channels, int channelCount, int frames) {
            // Covers `_afterMix` as well as the callback.
            const juce::ScopedNoDenormals noDenormals;
            callback->audioDeviceIOCallbackWithContext(nullptr, 0, channels, channelCount, frames, {});
            _afterMix(channels, channelCount, frames);
        });
    }

    void stop() override {
        // The output stops first, so no block is being rendered when the callback hears of the
        // end. The exchange then tells it once, however often `start`, `close` and the destructor
        // come through here.
        _device->stop();
        if (auto* callback = std::exchange(_callback, nullptr)) callback->audioDeviceStopped();
    }

    bool isOpen() override { return _open; }
    bool isPlaying() override { return _callback != nullptr; }
    juce::String getLastError() override { return {}; }

    juce::StringArray getOutputChannelNames() override {
        juce::StringArray names;
        for (int channel = 1; channel <= _device->format().channels; ++channel)
            names.add(juce::String(channel));
        return names;
    }
    juce::BigInteger getActiveOutputChannels() const override {
        // One bit for each channel from bit 0: two channels give (1 << 2) - 1 = 3.
        return (1 << _device->format().channels) - 1;
    }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }

    double getCurrentSampleRate() override { return _device->format().sampleRate; }
    juce::Array<double> getAvailableSampleRates() override { return {getCurrentSampleRate()}; }
    int getCurrentBufferSizeSamples() override { return _device->format().blockFrames; }
    int getDefaultBufferSize() override { return getCurrentBufferSizeSamples(); }
    juce::Array<int> getAvailableBufferSizes() override { return {getCurrentBufferSizeSamples()}; }
    int getCurrentBitDepth() override { return sizeof(float) * CHAR_BIT; }
    int getOutputLatencyInSamples() override { return getCurrentBufferSizeSamples(); }
    int getInputLatencyInSamples() override { return 0; }

private:
    Device::Renderer _afterMix;
    std::unique_ptr<Device> _device;
    juce::AudioIODeviceCallback* _callback = nullptr;
    bool _open = false;
};

}  // namespace

DeviceType::DeviceType(Device::Renderer afterMix)
    : AudioIODeviceType(kTypeName), _afterMix(std::move(afterMix)) {}

juce::StringArray DeviceType::getDeviceNames(bool wantInputNames) const {
    return wantInputNames ? juce::StringArray() : juce::StringArray(kDeviceName);
}

int DeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const {
    // Every output device maps to 0, the place of the single name on offer; -1 stands for no
    // device or an input.
    return device && !asInput ? 0 : -1;
}

juce::AudioIODevice* DeviceType::createDevice(const juce::String&, const juce::String&) {
    // The caller owns the device. Each gets its own copy of `_afterMix`, and the names are ignored
    // since there is one output to choose.
    return new JuceDevice(_afterMix);
}

}  // namespace audio_output
