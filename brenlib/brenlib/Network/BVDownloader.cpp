#include "brenlib/Network/BVDownloader.h"

#include <filesystem>
#include <set>

#include "BuildSettings.h"
#include "brenlib/Audio/BVJuceHelper.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Network/BVPackage.h"
#include "engine/AsyncTaskPool.h"
#include "engine/Downloader.h"
#include "engine/FileUtils.h"

namespace {

using Transfer = engine::Downloader::Task;

constexpr int kMaxTransfers = 6;
constexpr std::chrono::seconds kTimeout{5};
/// Slower than a poor mobile network at its worst: a server this slow only holds one of the few slots.
constexpr std::chrono::seconds kStallTime{20};
constexpr int64_t kMinBytesPerStallTime = 20 << 10;
/// A server can pass the stall rule for ever. These give a download nearly twice what it takes at a poor
/// mobile network's 1 Mbit/s, and two minutes for a slow start: 70 minutes for the largest that the build
/// lets in, and a little over two for a kit.
constexpr std::chrono::minutes kTimeLimit{2};
constexpr std::chrono::seconds kTimePerMiB{16};
constexpr char kTemporarySuffix[] = "_downloading";
constexpr int kErrorContent = -1;
constexpr int64_t kMiB = 1 << 20;

float fractionOf(const engine::DownloadTask& transfer) {
    const int64_t expected = transfer.totalBytesExpected;
    if (expected < 1) return 0;
    return static_cast<float>(transfer.totalBytesReceived) / static_cast<float>(expected);
}

}  // namespace

BVDownloader* BVDownloader::shared() {
    static auto* const instance = new BVDownloader;
    return instance;
}

// The events come from the transfer thread, so they only pass their news on to the engine thread.
BVDownloader::BVDownloader() : _maxBytes(int64_t{ZEMBRAK_MAX_DOWNLOAD_MIB} * kMiB) {
    engine::Downloader::Events events;
    events.onProgress = [this](const Transfer& transfer) {
        BVCocosThread::invoke("Download progress",
                              [this, transfer] { reportProgress(transfer->identifier); });
    };
    events.onSuccess = [this](const Transfer& transfer) {
        BVDebug::verb(BV_TAG, "Download success. ID: " + transfer->identifier + "path: " + transfer->path,
                      true);
        BVCocosThread::invoke("Download success", [this, transfer] { reportSuccess(transfer->identifier); });
    };
    events.onError = [this](const Transfer& transfer, int code, int internalCode,
                            const std::string& message) {
        const std::string id = transfer->identifier;
        BVDebug::error(
            BV_TAG,
            "Download failed. ID: " + id + "Code = " + std::to_string(internalCode) + ". Reason = " + message,
            true);
        BVCocosThread::invoke("Download error",
                              [this, id, code, message] { reportError(id, code, message); });
    };
    _downloader = std::make_unique<engine::Downloader>(
        engine::Downloader::Settings{kMaxTransfers, kTimeout, kTemporarySuffix, kStallTime,
                                     kMinBytesPerStallTime, kTimeLimit, kTimePerMiB},
        std::move(events));
}

std::string BVDownloader::downloadFile(const std::string& url, const std::string& path, Success onSuccess,
                                       Error onError, Progress onProgress) {
    createFolderOf(path);
    const std::string id = std::to_string(_nextId++);
    BVDebug::log(BV_TAG, "Start downloading id: " + id + " url: " + url, true);
    _tasks[id] = {id, _downloader->createFileTask(url, path, id, _maxBytes), std::move(onProgress),
                  std::move(onSuccess), std::move(onError)};
    return id;
}

// Checked in "temp" before it takes its name, since the next start takes whatever lies there for the sound.
std::string BVDownloader::downloadSound(const std::string& url, const std::string& path, Success onSuccess,
                                        Error onError, Progress onProgress) {
    createFolderOf(path);
    auto check = [path, onSuccess = std::move(onSuccess), onError](const std::string& file) {
        const bool audio = BVJuceHelper::isAudioFile(file);
        if (audio && engine::FileUtils::shared().renameFile(file, path)) {
            if (onSuccess) onSuccess(path);
            return;
        }
        BVFile::remove(file);
        if (!onError) return;
        audio ? onError(engine::DownloadTask::kErrorFile, "Could not write " + path)
              : onError(kErrorContent, "The answer is no audio file.");
    };
    // Named after the file, whose extension may tell its format.
    const std::string staging =
        BVDirectory::getTemp("sound_" + BVString::uuid() + "_" + BVPath::lastComponent(path));
    return downloadFile(url, staging, std::move(check), std::move(onError), std::move(onProgress));
}

std::string BVDownloader::downloadZipFolder(const std::string& url, const std::string& folder,
                                            Success onSuccess, Error onError, Progress onProgress,
                                            std::vector<std::string> required) {
    const std::string id = downloadFile(url, BVDirectory::getTemp("kit_download_" + BVString::uuid()),
                                        std::move(onSuccess), std::move(onError), std::move(onProgress));
    _tasks.at(id).package = Package{folder, std::move(required)};
    return id;
}

void BVDownloader::removeLeftovers() {
    std::set<std::string> underWay;
    for (const auto& [id, task] : _tasks) underWay.insert(task.transfer->path + kTemporarySuffix);
    engine::FileUtils& files = engine::FileUtils::shared();
    // The temporary folder is emptied at each start, and may hold what a worker is still removing.
    const std::string temp = BVDirectory::getTemp() + "/";
    std::vector<std::string> paths;
    for (const std::string& entry : files.listFiles(BVDirectory::getWritablePath())) {
        if (entry == temp) continue;
        paths.push_back(entry);
        std::error_code error;
        if (!entry.ends_with('/') || std::filesystem::is_symlink(entry.substr(0, entry.size() - 1), error))
            continue;
        const std::vector<std::string> below = files.listFilesRecursively(entry);
        paths.insert(paths.end(), below.begin(), below.end());
    }
    for (const std::string& path : paths) {
        const bool brokenOff = path.ends_with(kTemporarySuffix) && !underWay.contains(path);
        if (!brokenOff && !engine::FileWriter::isLeftover(BVPath::lastComponent(path))) continue;
        BVDebug::log(BV_TAG, "Removing what was left of a write: " + path);
        files.removeFile(path);
    }
}

void BVDownloader::cancelDownload(const std::string& id) {
    BVDebug::log(BV_TAG, "Cancel download with id = " + id, true);
    if (const auto task = copyOfTask(id)) _downloader->cancel(task->transfer);
    finishDownload(id);
}

void BVDownloader::finishDownload(const std::string& id) {
    // Extracted, so that the callbacks' captures die with the map whole: they may call us.
    const auto removed = _tasks.extract(id);
    if (!removed) return BVDebug::warn(BV_TAG, "Could not cancel download. It was not found.", true);
    BVDebug::log(BV_TAG, "Download removed: it was finished or cancelled", true);
}

void BVDownloader::createFolderOf(const std::string& path) {
    const std::string folder = BVPath::removeLastComponent(path);
    if (!folder.empty() && !BVDirectory::exists(folder)) BVDirectory::create(folder);
}

std::optional<BVDownloader::BVDownloadTask> BVDownloader::copyOfTask(const std::string& id) const {
    const auto found = _tasks.find(id);
    if (found == _tasks.end()) return std::nullopt;
    return found->second;
}

void BVDownloader::reportProgress(const std::string& id) {
    const auto task = copyOfTask(id);
    if (!task || !task->onProgress) return;
    const float fraction = fractionOf(*task->transfer);
    if (fraction < 1) task->onProgress(fraction);
}

void BVDownloader::reportSuccess(const std::string& id) {
    const auto task = copyOfTask(id);
    if (!task) return;
    if (task->package) return install(*task);
    if (task->onSuccess) task->onSuccess(task->transfer->path);
    finishDownload(id);
}

void BVDownloader::reportError(const std::string& id, int code, const std::string& message) {
    const auto task = copyOfTask(id);
    if (!task) return;
    if (task->onError) task->onError(code, message);
    finishDownload(id);
}

// The task stays under way while the package is unpacked, so that cancelling it still silences it, and
// leaves the folder as it was unless its files have begun to move into place.
void BVDownloader::install(const BVDownloadTask& task) {
    const std::string archive = task.transfer->path;
    BVDebug::verb(BV_TAG, "Zip file downloaded at:" + archive, true);
    auto installed = std::make_shared<bool>(false);
    engine::AsyncTaskPool::shared().enqueue(
        engine::AsyncTaskPool::Queue::Files,
        [archive, package = *task.package, transfer = task.transfer, installed] {
            *installed = BVPackage::install(archive, package.folder, package.required, &transfer->cancelled);
            BVFile::remove(archive);
        },
        [this, id = task.id, installed] { reportInstalled(id, *installed); });
}

void BVDownloader::reportInstalled(const std::string& id, bool installed) {
    const auto task = copyOfTask(id);
    if (!task) return;
    if (installed) {
        if (task->onSuccess) task->onSuccess(task->package->folder);
    } else if (task->onError) {
        task->onError(kErrorContent, "An error has occurred when unzipping file.");
    }
    finishDownload(id);
}
