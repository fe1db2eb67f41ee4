/*
 * Builds the callbacks that a transfer carries: each logs or converts what it is given and passes
 * the news to the listener set at that moment. Work on the record runs unguarded, while the call
 * to the listener goes through `_alive` and is dropped once the downloader is gone.
 */
#include "Downloaders/TBXContentDownloader.h"

#include "brenlib/CrashAnalytics/BVCrashAnalytics.h"

namespace tbx {
namespace {

constexpr float kPercent = 100;

/// Calls a copy: a listener may replace itself, or destroy the downloader that holds it.
template <typename Listener, typename... Arguments>
void notify(Listener listener, Arguments... arguments) {
    if (listener) listener(arguments...);
}

}  // namespace

BVDownloader::Success DownloadReporter::onSuccess(std::string breadcrumb, std::function<void()> markRecord) {
    // Tag, text and `markRecord` are captured by value, since they are used even when this object
    // no longer exists.
    return [tag = _responsible, breadcrumb = std::move(breadcrumb), markRecord = std::move(markRecord),
            tellOwner = _alive.guard([this] { notify(_successListener); })](const std::string&) mutable {
        BVCrashAnalytics::shared()->log(tag, breadcrumb);
        markRecord();
        tellOwner();
    };
}

BVDownloader::Error DownloadReporter::onError(std::string prefix, std::string suffix,
                                              std::function<void()> onFailure) {
    return [tag = _responsible, prefix = std::move(prefix), suffix = std::move(suffix),
            onFailure = std::move(onFailure), tellOwner = _alive.guard([this] { notify(_errorListener); })](
               int code, const std::string& message) mutable {
        if (onFailure) onFailure();
        BVCrashAnalytics::shared()->log(tag,
                                        prefix + std::to_string(code) + ". message: " + message + suffix);
        tellOwner();
    };
}

BVDownloader::Progress DownloadReporter::onProgress() {
    // A fraction of 0.25 reaches the listener as 25.
    return _alive.guard([this](float fraction) { notify(_progressListener, fraction * kPercent); });
}

}  // namespace tbx
