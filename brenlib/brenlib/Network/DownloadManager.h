#pragma once

#include <map>
#include <set>
#include <string>

#include "brenlib/Network/BVDownloader.h"

/// Lets several requesters of one file, such as cards that show the same thumbnail, share a
/// single transfer. Engine thread only. Callbacks may start or cancel requests.
class DownloadManager {
public:
    static DownloadManager* shared();

    /// Joins the running transfer to `path`, or starts one. Returns the handler id.
    std::string downloadFile(const std::string& url, const std::string& path, BVDownloader::Success onSuccess,
                             BVDownloader::Error onError);
    /// That requester is not called any more; the transfer goes on.
    void cancelDownload(const std::string& id);

private:
    struct DownloadHandler {
        std::string id;
        std::string path;
        BVDownloader::Success onSuccess;
        BVDownloader::Error onError;
    };

    DownloadManager() = default;

    std::string startTransfer(const std::string& url, const std::string& path);
    void endTransfer(const std::string& path, const std::function<void(const DownloadHandler&)>& report);

    std::map<std::string, std::set<std::string>> _byPath;
    std::map<std::string, DownloadHandler> _handlers;
};
