#pragma once

#include <cstdint>

/// An output tap: sees every mixed block. Taps of a lower priority run first.
class BVBaseAudioIOCallback {
public:
    explicit BVBaseAudioIOCallback(std::uint32_t priority) : _priority(priority) {}

    /// Audio thread, while the engine lists the tap: must not block, allocate, or add or remove taps.
    /// Whether a change to `outputs` reaches the device depends on the back end.
    virtual void audioDeviceIOCallbackInt(const float** inputs, int numInputs, float** outputs,
                                          int numOutputs, int numSamples) = 0;

    std::uint32_t getPriority() const { return _priority; }

protected:
    ~BVBaseAudioIOCallback() = default;

private:
    std::uint32_t _priority;
};
