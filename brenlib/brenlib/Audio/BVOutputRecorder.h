#pragma once

#include <memory>
#include <string>

#include "brenlib/Audio/BVAudioFormat.h"
#include "brenlib/Audio/BVBaseAudioIOCallback.h"

namespace juce {
class File;
}

/// Records everything the device plays into a 16-bit file of at most two channels, at the device's
/// rate. Encoding runs on a thread of its own. Engine thread only; one capture at a time.
class BVOutputRecorder final : private BVBaseAudioIOCallback {
public:
    BVOutputRecorder();
    /// Ends a capture that is still running.
    ~BVOutputRecorder();

    /// Replaces the file at the absolute `path`. Always true: `isRecording` tells whether it worked.
    bool startCapturing(const std::string& path, BVAudioFormat::FORMAT format);
    /// The file is complete when this returns.
    void stopCapturing();

    /// Begin and finish a file within a capture.
    void startRecording(const juce::File& file, BVAudioFormat::FORMAT format);
    void stopRecording();
    bool isRecording() const;
    /// Whether a write to the latest file failed, as on a full disk; the file then ends there.
    bool wasCutShort() const;

private:
    struct Pipeline;

    void audioDeviceIOCallbackInt(const float** inputs, int numInputs, float** outputs, int numOutputs,
                                  int numSamples) override;

    std::unique_ptr<Pipeline> _pipeline;
    bool _capturing = false;
};
