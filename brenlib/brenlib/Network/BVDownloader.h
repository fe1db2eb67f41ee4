#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Downloader;
struct DownloadTask;
}  // namespace engine

/// Downloads files and zip packages. Engine thread only, callbacks included. A download that is
/// not cancelled ends in exactly one success or error, never from inside the call that started
/// it. Callbacks may be empty, and may start or cancel downloads.
class BVDownloader {
public:
    using Success = std::function<void(const std::string& path)>;
    using Error = std::function<void(int code, const std::string& message)>;
    /// From 0 to below 1; 0 throughout when the size is unknown.
    using Progress = std::function<void(float fraction)>;

    static BVDownloader* shared();

    /// Returns the task id. Creates the folder of `path` when it is missing.
    std::string downloadFile(const std::string& url, const std::string& path, Success onSuccess,
                             Error onError, Progress onProgress = {});
    /// The same for an audio file, which takes its name only once it is known to be one. What is none,
    /// such as a network's sign-in page, is an error and is not kept; an earlier file stays as it was.
    std::string downloadSound(const std::string& url, const std::string& path, Success onSuccess,
                              Error onError, Progress onProgress = {});
    /// Adds the archive's files to `folder`, all of them or none, off the engine thread; `onSuccess`
    /// gets the folder. An archive that lacks a `required` file, or unpacks to more than the package
    /// limit, is an error and leaves the folder as it was.
    std::string downloadZipFolder(const std::string& url, const std::string& folder, Success onSuccess,
                                  Error onError, Progress onProgress = {},
                                  std::vector<std::string> required = {});

    /// Every download larger than this fails as the bytes arrive. The build's limit, until a test sets
    /// another.
    int64_t getMaxBytes() const { return _maxBytes; }
    void setMaxBytes(int64_t bytes) { _maxBytes = bytes; }

    /// Removes from the writable folder, but for its temporary folder, the pieces of downloads and writes
    /// that a killed run broke off. Those of downloads and writes under way stay.
    void removeLeftovers();

    /// No callback of the task runs afterwards. A package that is being unpacked is not installed, unless
    /// its files are already moving into place, which they then all reach.
    void cancelDownload(const std::string& id);
    /// Forgets the task.
    void finishDownload(const std::string& id);

private:
    /// Where a downloaded zip package goes.
    struct Package {
        std::string folder;
        std::vector<std::string> required;
    };

    struct BVDownloadTask {
        std::string id;
        std::shared_ptr<engine::DownloadTask> transfer;
        Progress onProgress;
        Success onSuccess;
        Error onError;
        std::optional<Package> package;
    };

    BVDownloader();

    static void createFolderOf(const std::string& path);

    /// Callbacks run from a copy, so that they may cancel their own task.
    std::optional<BVDownloadTask> copyOfTask(const std::string& id) const;
    void reportProgress(const std::string& id);
    void reportSuccess(const std::string& id);
    void reportError(const std::string& id, int code, const std::string& message);
    void install(const BVDownloadTask& task);
    void reportInstalled(const std::string& id, bool installed);

    std::map<std::string, BVDownloadTask> _tasks;
    uint32_t _nextId = 1;
    int64_t _maxBytes;
    std::unique_ptr<engine::Downloader> _downloader;
};
