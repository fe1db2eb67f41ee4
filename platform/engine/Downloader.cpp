/*
 * Each valid task becomes a `FileTransfer` in the transfer queue, which appends the bytes it
 * receives to a temporary file; `finish` then commits that file under its real name, or drops it
 * and reports one error. The task is shared with the caller, who reads its progress from the
 * atomics and cancels by setting a flag that the transfer passes on. Transfers only refer to the
 * downloader's settings and events, so they must not outlive it.
 */
#include "engine/Downloader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/TransferQueue.h"

namespace engine {
namespace {

/// Nobody can show progress more often than once a frame.
constexpr std::chrono::milliseconds kProgressInterval{16};
constexpr double kMiB = 1 << 20;
/// Some thirty years: past any real download, and far from the clock's range.
constexpr double kLongestExtraMillis = 1e12;

}  // namespace

/// Streams an answer to the disk.
class Downloader::FileTransfer : public Transfer {
public:
    FileTransfer(Task task, const Settings& settings, const Events& events)
        : _task(std::move(task)), _settings(settings), _events(events) {
        url = _task->url;
        // With a fixed temporary suffix, two tasks for one path would write to the same temporary
        // file, so they must not run together.
        resource = _task->path;
        connectTimeout = readTimeout = settings.timeout;
        stallTime = settings.stallTime;
        minBytesPerStallTime = settings.minBytesPerStallTime;
        timeLimit = timeLimitFor(_task->maxBytes);
    }

    bool isCancelled() const override { return _task->cancelled; }

    bool receive(std::string_view bytes, int64_t total) override {
        const int64_t limit = _task->maxBytes;
        const int64_t reached = _task->totalBytesReceived + static_cast<int64_t>(bytes.size());
        // Checked before writing, so the file does not grow past the limit. With a limit of 100
        // and 90 received, 10 more bytes pass and 11 fail; the count also catches a server that
        // tells no size or too small a one.
        if (limit > 0 && (total > limit || reached > limit)) {
            _tooLarge = true;
            return false;
        }
        if (!file().append({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})) return false;
        // Done once, when the size is first told: the real size then replaces `maxBytes` as the
        // base of the time limit.
        if (total > 0 && _task->totalBytesExpected == 0) timeLimit = timeLimitFor(total);
        _task->totalBytesExpected = total;
        _task->totalBytesReceived += static_cast<int64_t>(bytes.size());

        const auto now = std::chrono::steady_clock::now();
        // The first bytes report at once. Later ones within 16 ms of a report stay silent, even
        // the last, so the end is known from `onSuccess` and not from a full count.
        if (now >= _nextProgress) {
            _nextProgress = now + kProgressInterval;
            _events.onProgress(_task);
        }
        return true;
    }

    void finish(Result result) override {
        // An empty answer may have brought no bytes, in which case `file()` opens the file only
        // here and an empty one is committed. A failed commit falls through to the disk error
        // below.
        if (result.succeeded && file().commit()) return _events.onSuccess(_task);

        // Has to be read before the reset, which destroys the writer and with it the temporary
        // file. The file is thus gone by the time the error is reported.
        const bool diskFailed = _file && !_file->isGood();
        _file.reset();
        if (_tooLarge) {
            return _events.onError(
                _task, DownloadTask::kErrorTransfer, 0,
                "The download is larger than " + std::to_string(_task->maxBytes) + " bytes.");
        }
        if (diskFailed)
            return _events.onError(_task, DownloadTask::kErrorFile, 0, "Could not write " + _task->path);
        const int internalCode = result.transportCode != 0 ? result.transportCode : result.status;
        _events.onError(_task, DownloadTask::kErrorTransfer, internalCode, result.error);
    }

private:
    std::chrono::milliseconds timeLimitFor(int64_t bytes) const {
        const auto least = _settings.timeLimit;
        // A zero limit switches the rule off, whatever the time per MiB. With 60 s and 2 s per
        // MiB, a size of 1.5 MiB gives 63 s.
        if (least == std::chrono::milliseconds::zero() || bytes <= 0) return least;
        // In floating point, and bounded: the size that a server tells may be anything.
        const double extra =
            std::ceil(static_cast<double>(bytes) / kMiB * static_cast<double>(_settings.timePerMiB.count()));
        return least + std::chrono::milliseconds(static_cast<int64_t>(std::min(extra, kLongestExtraMillis)));
    }

    /// Not opened before there is something to write: until then another task may be using the name.
    FileWriter& file() { return _file ? *_file : _file.emplace(_task->path, _settings.temporarySuffix); }

    const Task _task;
    const Settings& _settings;
    const Events& _events;
    std::optional<FileWriter> _file;
    bool _tooLarge = false;
    std::chrono::steady_clock::time_point _nextProgress;
};

Downloader::Downloader(Settings settings, Events events)
    : _settings(std::move(settings)),
      _events(std::move(events)),
      _transfers(std::make_unique<TransferQueue>(_settings.maxTransfers)) {}

// The queue is the last member, so it is destroyed first, while the settings and events that its
// transfers refer to still exist.
Downloader::~Downloader() = default;

Downloader::Task Downloader::createFileTask(const std::string& url, const std::string& path,
                                            const std::string& identifier, int64_t maxBytes) {
    const auto task = std::make_shared<DownloadTask>();
    task->maxBytes = maxBytes;
    task->identifier = identifier;
    task->url = url;
    task->path = path;
    if (url.empty() || path.empty()) {
        // The handler runs before the caller has been given the task, so it can recognise it only
        // by its fields.
        _events.onError(task, DownloadTask::kErrorInvalidArguments, 0, "The address or the path is empty.");
    } else {
        _transfers->add(std::make_unique<FileTransfer>(task, _settings, _events));
    }
    return task;
}

void Downloader::cancel(const Task& task) {
    // Set before the wake, so that the queue finds the flag when it looks.
    task->cancelled = true;
    _transfers->wake();
}

}  // namespace engine
