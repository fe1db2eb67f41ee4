#pragma once

#include "Downloaders/TBXContentDownloader.h"

namespace tbx {

class PadsKit;

class KitDownloader : public ContentDownloader<KitDownloader> {
public:
    KitDownloader& addSucessListener(Listener listener) { return set(_successListener, std::move(listener)); }

    /// Unpacks the kit's sounds into its folder, then marks it downloaded and selected.
    void download(PadsKit* kit);
};

}  // namespace tbx
