#pragma once

#include <functional>
#include <string>

#include "brenlib/Network/BVDownloader.h"
#include "engine/Lifetime.h"

namespace tbx {

/// Reports the downloads of a catalog record to the screen that asked for them. Engine thread
/// only. A download that outlives its downloader still marks its record, but calls no listener.
class DownloadReporter {
public:
    using Listener = std::function<void()>;
    /// From 0 to below 100.
    using ProgressListener = std::function<void(float percent)>;

protected:
    /// Leaves the breadcrumb, runs `markRecord`, then calls the success listener.
    BVDownloader::Success onSuccess(std::string breadcrumb, std::function<void()> markRecord);
    /// Runs `onFailure`, leaves the error as a breadcrumb between the two texts, then calls the listener.
    BVDownloader::Error onError(std::string prefix, std::string suffix, std::function<void()> onFailure = {});
    BVDownloader::Progress onProgress();

    Listener _successListener;
    Listener _errorListener;
    ProgressListener _progressListener;
    std::string _responsible = "Zeridiro";
    engine::Lifetime _alive;
};

/// The chaining setters of the content downloaders. Each replaces what was set before.
template <typename Downloader>
class ContentDownloader : public DownloadReporter {
public:
    Downloader& addErrorListener(Listener listener) { return set(_errorListener, std::move(listener)); }
    Downloader& addProgressListener(ProgressListener listener) {
        return set(_progressListener, std::move(listener));
    }
    /// The tag of the crash-report breadcrumbs.
    Downloader& setResponsible(std::string tag) { return set(_responsible, std::move(tag)); }

protected:
    template <typename Value>
    Downloader& set(Value& member, Value value) {
        member = std::move(value);
        return static_cast<Downloader&>(*this);
    }
};

}  // namespace tbx
