#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Subscription.h"

class BVOutputRecorder;

namespace tbx {

/// Records what the app plays, one take at a time, and counts its seconds. Engine thread only.
class RecorderController {
public:
    RecorderController();
    ~RecorderController();

    /// Needed before the first take.
    bool init();

    /// Replaces the FLAC file at `path`; does nothing during a take. `isRecording` tells whether it worked.
    void startRecording(const std::string& path);
    /// The file is complete when this returns.
    void stopRecording();
    bool isRecording() const;
    /// Whether the latest take lacks its end, because it could not be written.
    bool wasCutShort() const;
    void update(float seconds);

    /// Gets the take's length so far, at every frame.
    std::function<void(float seconds)> onProgress;

private:
    std::unique_ptr<BVOutputRecorder> _recorder;
    float _elapsed = 0;
    engine::Subscription _frames;
};

}  // namespace tbx
