#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class TransferQueue;

/// One file on its way. Readable from any thread.
struct DownloadTask {
    static constexpr int kErrorInvalidArguments = -1;
    static constexpr int kErrorFile = -2;
    static constexpr int kErrorTransfer = -3;

    std::string identifier;
    std::string url;
    std::string path;
    std::atomic<int64_t> totalBytesReceived = 0;
    std::atomic<int64_t> totalBytesExpected = 0;  ///< 0 while the server has not told.
    /// A larger answer fails as soon as its size is told or reached. 0 for no limit.
    int64_t maxBytes = 0;
    std::atomic<bool> cancelled = false;
};

/// Downloads files off the engine thread. A file appears under its name only when whole, so a
/// failure leaves an earlier file of that name as it was. Tasks for one path run one by one.
class Downloader {
public:
    using Task = std::shared_ptr<DownloadTask>;

    struct Settings {
        int maxTransfers = 0;
        std::chrono::milliseconds timeout{};  ///< For connecting, and for each silence afterwards.
        std::string temporarySuffix;
        /// A download that brings fewer than `minBytesPerStallTime` bytes in any `stallTime` fails.
        std::chrono::milliseconds stallTime{};
        int64_t minBytesPerStallTime = 0;
        /// A download fails once it has taken `timeLimit` and `timePerMiB` for each MiB of its size:
        /// the size that the server tells, else the task's `maxBytes`. Without either, `timeLimit` alone.
        /// A zero `timeLimit` sets no such rule.
        std::chrono::milliseconds timeLimit{};
        std::chrono::milliseconds timePerMiB{};
    };

    /// Called on any thread. A task that is not cancelled ends in exactly one success or error.
    struct Events {
        std::function<void(const Task&)> onProgress;
        std::function<void(const Task&)> onSuccess;
        /// `code` is one of `DownloadTask`'s; `internalCode` is the HTTP status of a refusal,
        /// else the transport's own number.
        std::function<void(const Task&, int code, int internalCode, const std::string& message)> onError;
    };

    Downloader(Settings settings, Events events);
    /// Abandons what is still running; no event follows.
    ~Downloader();

    /// The folder of `path` must exist. An empty address or path fails from inside this call.
    Task createFileTask(const std::string& url, const std::string& path, const std::string& identifier,
                        int64_t maxBytes = 0);
    /// Stops the transfer and removes what it wrote. An event already under way may still arrive.
    void cancel(const Task& task);

private:
    class FileTransfer;

    const Settings _settings;
    const Events _events;
    std::unique_ptr<TransferQueue> _transfers;
};

}  // namespace engine
