#pragma once

#include "Downloaders/TBXContentDownloader.h"

namespace tbx {

class DrumClass;

class ClassesDownloader : public ContentDownloader<ClassesDownloader> {
public:
    ClassesDownloader& addSuccessListener(Listener listener) {
        return set(_successListener, std::move(listener));
    }

    /// Unpacks the pack's package into its folder, then marks it downloaded and up to date.
    void download(DrumClass* pack);
    /// Fetches the preview sound and attaches it to the pack.
    void downloadPreview(DrumClass* pack);
};

}  // namespace tbx
