/*
 * Requests for the same path share one transfer: the first starts it through `BVDownloader`, and
 * later ones only register a handler. `_byPath` maps a path to the ids waiting for it and
 * `_handlers` maps each id to its callbacks, so both change together. When the transfer ends,
 * `endTransfer` takes the path out and reports to the handlers that are left.
 */
#include "brenlib/Network/DownloadManager.h"

#include "brenlib/Misc/BVString.h"

DownloadManager* DownloadManager::shared() {
    static auto* const instance = new DownloadManager;
    return instance;
}

std::string DownloadManager::downloadFile(const std::string& url, const std::string& path,
                                          BVDownloader::Success onSuccess, BVDownloader::Error onError) {
    // Only the path decides: a joining request's `url` goes unused. The first requester gets the
    // downloader's id, a joining one a fresh uuid.
    const std::string id = _byPath.contains(path) ? BVString::uuid() : startTransfer(url, path);
    _byPath[path].insert(id);
    _handlers[id] = {id, path, std::move(onSuccess), std::move(onError)};
    return id;
}

void DownloadManager::cancelDownload(const std::string& id) {
    const auto handler = _handlers.extract(id);
    if (!handler) return;
    const auto requesters = _byPath.find(handler.mapped().path);
    // The path stays even when its set becomes empty, since it marks the transfer as running and a
    // new request must join it. During `endTransfer` the path is already gone, hence the check.
    if (requesters != _byPath.end()) requesters->second.erase(id);
}

std::string DownloadManager::startTransfer(const std::string& url, const std::string& path) {
    const auto onSuccess = [this](const std::string& path) {
        endTransfer(path, [&](const DownloadHandler& handler) {
            if (handler.onSuccess) handler.onSuccess(path);
        });
    };
    const auto onError = [this, path](int code, const std::string& message) {
        endTransfer(path, [&](const DownloadHandler& handler) {
            if (handler.onError) handler.onError(code, message);
        });
    };
    return BVDownloader::shared()->downloadFile(url, path, onSuccess, onError);
}

void DownloadManager::endTransfer(const std::string& path,
                                  const std::function<void(const DownloadHandler&)>& report) {
    // The path is free before anyone hears of it, so that a callback's retry starts a new transfer;
    // and each handler is looked up at its turn, since an earlier callback may have cancelled it.
    const auto requesters = _byPath.extract(path);
    // The extracted node owns the set, so callbacks may change `_byPath` during the loop. Handlers
    // run in order of id, not of request.
    for (const std::string& id : requesters.mapped()) {
        if (const auto handler = _handlers.extract(id)) report(handler.mapped());
    }
}
