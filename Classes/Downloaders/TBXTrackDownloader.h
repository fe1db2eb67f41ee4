#pragma once

#include "Downloaders/TBXContentDownloader.h"

namespace tbx {

class Track;

class TrackDownloader : public ContentDownloader<TrackDownloader> {
public:
    TrackDownloader& addSucessListener(Listener listener) {
        return set(_successListener, std::move(listener));
    }

    /// Fetches the track's audio, then marks it downloaded.
    void download(Track* track);
    /// Cancels the download started last, when it is still running; no listener hears of it.
    void cancelDownloadIfNeeded();

private:
    std::shared_ptr<std::string> _downloadId;  // Emptied when its transfer ends.
};

}  // namespace tbx
