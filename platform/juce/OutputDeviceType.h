#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include "juce/OutputDevice.h"

namespace audio_output {

/// Offers the selected output device to a juce::AudioDeviceManager. It has no inputs.
class DeviceType final : public juce::AudioIODeviceType {
public:
    /// `afterMix` runs in the device callback, once the manager has mixed the block. The manager's own
    /// mixing step cannot be overridden, so this is the one place that sees the finished mix.
    explicit DeviceType(Device::Renderer afterMix);

    void scanForDevices() override {}
    juce::StringArray getDeviceNames(bool wantInputNames) const override;
    int getDefaultDeviceIndex(bool forInput) const override { return forInput ? -1 : 0; }
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice(const juce::String& outputName, const juce::String& inputName) override;

private:
    Device::Renderer _afterMix;
};

}  // namespace audio_output
