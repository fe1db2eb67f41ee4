#pragma once

#include <functional>
#include <memory>

#include "Downloaders/TBXClassesDownloader.h"
#include "Model/TBXDrumClass.h"

class BVPlayer;

namespace tbx {

/// Loops the preview of one course at a time, at the user's music volume, and downloads it first when it
/// is missing. Only the latest request counts: a preview that arrives after another one was asked for, or
/// after a stop, stays silent. Engine thread only.
class ClassPreviewer {
public:
    ClassPreviewer();
    ~ClassPreviewer();

    /// Hears the end of each request: with the course when its preview was downloaded and now plays, and
    /// otherwise with null.
    void onPreviewLoaded(std::function<void(DrumClass*)> listener) { _listener = std::move(listener); }

    /// True when it plays at once. Null ends the preview.
    bool previewClass(DrumClass* course);
    void loadAndPlayClassPreview(BVDeviceSound* sound);
    void downloadClassPreview(DrumClass* course);

    void stop();
    /// Stops, and frees the player.
    void unloadPlayer();

private:
    void startDownload();
    void onDownloadEnded(bool succeeded);
    void notify(DrumClass* course) const;

    std::function<void(DrumClass*)> _listener;
    engine::RefPtr<DrumClass> _pendingCourse;
    /// The downloader reports all its downloads to the same listeners, without saying whose they are.
    int _runningDownloads = 0;
    bool _retried = false;
    ClassesDownloader _downloader;
    std::unique_ptr<BVPlayer> _player;
};

}  // namespace tbx
