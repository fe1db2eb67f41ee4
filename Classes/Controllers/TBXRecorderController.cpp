/*
 * Runs one take at a time on an output recorder and, while it lasts, adds up frame times for the
 * progress callback. `init` must come first, since without a recorder a start returns at once; a
 * stop drops the frame subscription before it closes the capture.
 */
#include "Controllers/TBXRecorderController.h"

#include "brenlib/Analytics/BVAnalyticsEvent.h"
#include "brenlib/Audio/BVOutputRecorder.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVFile.h"
#include "engine/Scheduler.h"

namespace tbx {

RecorderController::RecorderController() = default;

RecorderController::~RecorderController() = default;

bool RecorderController::init() {
    _frames.reset();
    _recorder = std::make_unique<BVOutputRecorder>();
    return true;
}

void RecorderController::startRecording(const std::string& path) {
    if (!_recorder || isRecording()) return;
    _elapsed = 0;
    BVFile::remove(path);
    _recorder->startCapturing(path, BVAudioFormat::FLAC);
    // The recorder's own state tells whether the start worked; on failure the capture is closed
    // before any frame callback exists.
    if (!isRecording()) {
        _recorder->stopCapturing();
        return BVDebug::error(BV_TAG, "Could not start a take in " + path, true);
    }
    _frames = engine::Scheduler::shared().scheduleUpdate([this](float seconds) { update(seconds); });
    BVAnalyticsEvent("rec_kit_started").send();
}

void RecorderController::stopRecording() {
    if (!isRecording()) return;
    _frames.reset();
    _recorder->stopCapturing();
    BVAnalyticsEvent("rec_kit_stopped").send();
}

bool RecorderController::isRecording() const {
    return _recorder && _recorder->isRecording();
}

bool RecorderController::wasCutShort() const {
    return _recorder && _recorder->wasCutShort();
}

void RecorderController::update(float seconds) {
    // Frames without a listener are not counted, so one set late would start from 0.
    if (!onProgress) return;
    _elapsed += seconds;
    onProgress(_elapsed);
}

}  // namespace tbx
