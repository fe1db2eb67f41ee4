/*
 * Plays a course's preview in a loop, either at once or after a download. A request without a
 * local preview is parked in _pendingCourse, and onDownloadEnded decides whether to play it, wait,
 * retry or give up. Clearing _pendingCourse is what silences an outdated request, since running
 * downloads are not cancelled.
 */
#include "Audio/TBXClassPreviewer.h"

#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {

ClassPreviewer::ClassPreviewer() {
    _downloader.addSuccessListener([this] { onDownloadEnded(true); })
        .addErrorListener([this] { onDownloadEnded(false); })
        .setResponsible("ClassPreviewer");
}

ClassPreviewer::~ClassPreviewer() {
    unloadPlayer();
}

bool ClassPreviewer::previewClass(DrumClass* course) {
    _pendingCourse = nullptr;
    if (!course) {
        unloadPlayer();
        notify(nullptr);
        return false;
    }
    BVDeviceSound* preview = course->getPreview();
    preview ? loadAndPlayClassPreview(preview) : downloadClassPreview(course);
    return preview != nullptr;
}

void ClassPreviewer::loadAndPlayClassPreview(BVDeviceSound* sound) {
    BV_LOG_SCOPE();
    // Taken out before unloadPlayer, whose stop would clear it. It is null when the preview was
    // already there, so the listener then hears null.
    const engine::RefPtr<DrumClass> downloaded = std::exchange(_pendingCourse, nullptr);
    unloadPlayer();
    _player = BVStreamedPlayer::createUnique(sound->getFilePath());
    _player->setLooping(true);
    _player->setVolume(PadsAppManager::shared()->getVolumeMusic());
    _player->play();
    notify(downloaded);
}

void ClassPreviewer::downloadClassPreview(DrumClass* course) {
    _pendingCourse = course;
    _retried = false;
    startDownload();
}

void ClassPreviewer::startDownload() {
    // Raised before the call, so that even an immediate answer finds its download counted.
    ++_runningDownloads;
    _downloader.downloadPreview(_pendingCourse);
}

void ClassPreviewer::onDownloadEnded(bool succeeded) {
    --_runningDownloads;
    if (!succeeded)
        BVDebug::log("ClassPreviewer::downloadClassPreview", "Error download class preview.", false);

    if (_pendingCourse) {
        if (BVDeviceSound* preview = _pendingCourse->getPreview()) return loadAndPlayClassPreview(preview);
        // The download that ended may belong to an earlier course. With A and B running and B
        // pending, A's end leaves a count of 1, so B keeps waiting.
        if (_runningDownloads > 0) return;
        if (succeeded && !std::exchange(_retried, true)) return startDownload();
    }
    _pendingCourse = nullptr;
    notify(nullptr);
}

void ClassPreviewer::stop() {
    _pendingCourse = nullptr;
    if (_player) _player->stop();
}

void ClassPreviewer::unloadPlayer() {
    stop();
    _player.reset();
}

void ClassPreviewer::notify(DrumClass* course) const {
    if (_listener) _listener(course);
}

}  // namespace tbx
