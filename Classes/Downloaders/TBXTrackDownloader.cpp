#include "Downloaders/TBXTrackDownloader.h"

#include "Database/TBXPathResolver.h"
#include "Model/TBXTrack.h"

namespace tbx {

void TrackDownloader::download(Track* track) {
    // Shared with this transfer alone, so that the end of an earlier one leaves a later one cancellable.
    const auto id = std::make_shared<std::string>();
    const auto markTrack = [id, track = engine::RefPtr<Track>(track)] {
        id->clear();
        track->setIsDownloaded(true);
    };
    *id = BVDownloader::shared()->downloadSound(
        track->getAudioUrl(), PathResolver::current()->getTrackPath(track),
        onSuccess("Download Track file success: " + track->getName(), markTrack),
        onError("Download track file Error code: ", " track: " + track->getName(), [id] { id->clear(); }),
        onProgress());
    _downloadId = id;
}

void TrackDownloader::cancelDownloadIfNeeded() {
    if (_downloadId && !_downloadId->empty()) BVDownloader::shared()->cancelDownload(*_downloadId);
}

}  // namespace tbx
