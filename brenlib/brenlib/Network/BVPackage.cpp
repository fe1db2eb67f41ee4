#include "brenlib/Network/BVPackage.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <ranges>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Misc/BVZip.h"
#include "engine/AsyncTaskPool.h"
#include "engine/FileUtils.h"

namespace {

constexpr uint64_t kMiB = 1 << 20;
constexpr size_t kMaxEntries = ZEMBRAK_MAX_PACKAGE_ENTRIES;
std::atomic<uint64_t> maxUnpacked = uint64_t{ZEMBRAK_MAX_PACKAGE_MIB} * kMiB;

constexpr const char* kStagingFolder = "new";
/// Of the folder that holds what the last run left, until a worker has removed it.
constexpr const char* kDiscardedPrefix = "discarded-";
/// Says where the staged files go. It is there only while each of them is whole, here or in its place.
constexpr const char* kTargetNote = "target";

/// Moves unpacked files into place by renaming alone, so that every step can be taken back, and so that a
/// path that held a file holds one throughout: the old or the new, never none.
class Installation {
public:
    explicit Installation(const std::string& workFolder)
        : _backupPrefix(BVPath::join(workFolder, "old-" + BVString::uuid() + "-")) {}

    bool merge(const std::string& source, const std::string& target) {
        if (BVDirectory::exists(target)) {
            if (!BVDirectory::exists(source)) return false;
            for (const std::string& name : BVDirectory::getFileNames(source)) {
                if (!merge(BVPath::join(source, name), BVPath::join(target, name))) return false;
            }
            return true;
        }
        if (BVFile::exists(target) && !BVDirectory::exists(source)) return replace(source, target);
        // A folder that is new arrives in one step, which even a crash cannot split.
        return setAside(target) && rename(source, target);
    }

    void undo() {
        engine::FileUtils& files = engine::FileUtils::shared();
        for (const Step& step : std::views::reverse(_steps)) {
            if (step.kept.empty()) {
                files.renameFile(step.to, step.from);
                continue;
            }
            // The new file goes back where it came from, which may want it, before the old one returns.
            files.linkFile(step.to, step.from);
            files.renameFile(step.kept, step.to);
        }
    }

private:
    struct Step {
        std::string from;
        std::string to;
        /// A second name of the file that `to` held before.
        std::string kept;
    };

    std::string nextBackup() const { return _backupPrefix + std::to_string(_steps.size()); }

    bool setAside(const std::string& path) { return !BVFile::exists(path) || rename(path, nextBackup()); }

    /// Over the old file, which keeps a second name until the installation is over.
    bool replace(const std::string& source, const std::string& target) {
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::string kept = nextBackup();
        if (!files.linkFile(target, kept) || !files.renameFile(source, target)) return false;
        _steps.push_back({source, target, kept});
        return true;
    }

    bool rename(const std::string& from, const std::string& to) {
        if (!engine::FileUtils::shared().renameFile(from, to)) return false;
        _steps.push_back({from, to, {}});
        return true;
    }

    const std::string _backupPrefix;
    std::vector<Step> _steps;
};

/// Whether nothing is left to do in `workFolder`: the installation that it holds, if any, is complete.
bool finish(const std::string& workFolder) {
    const std::string note = BVPath::join(workFolder, kTargetNote);
    const std::string target = BVFile::readString(note);
    if (target.empty()) return true;
    const std::string staging = BVPath::join(workFolder, kStagingFolder);
    if (BVDirectory::exists(staging) &&
        !Installation(workFolder).merge(staging, BVDirectory::getWritablePath(target))) {
        BVDebug::error("BVPackage", "Could not yet complete the installation into " + target);
        return false;
    }
    return BVFile::remove(note);
}

}  // namespace

bool BVPackage::install(const std::string& archivePath, const std::string& folder,
                        const std::vector<std::string>& required, const std::atomic<bool>* cancelled) {
    const auto unpack = [&](const std::string& staging) {
        return BVZip::unzip(archivePath, staging, maxUnpackedBytes(), kMaxEntries) &&
               !(cancelled && *cancelled) && std::ranges::all_of(required, [&](const std::string& name) {
                   return BVPath::staysInside(name) && BVFile::exists(BVPath::join(staging, name));
               });
    };
    return installFiles(unpack, folder);
}

uint64_t BVPackage::maxUnpackedBytes() {
    return maxUnpacked;
}

void BVPackage::setMaxUnpackedBytes(uint64_t bytes) {
    maxUnpacked = bytes;
}

bool BVPackage::installFiles(const std::function<bool(const std::string&)>& write, const std::string& folder,
                             const std::function<void(const std::string&)>& takeBack) {
    if (folder.empty()) return false;
    const std::string target = folder.substr(0, folder.find_last_not_of('/') + 1);
    const std::string workFolder = BVDirectory::getTemp("package_" + BVString::uuid());
    const std::string staging = BVPath::join(workFolder, kStagingFolder);
    const std::string note = BVPath::join(workFolder, kTargetNote);
    // Relative, as the writable folder can move between two starts.
    const std::string noted =
        std::filesystem::path(target).lexically_relative(BVDirectory::getWritablePath());

    Installation installation(workFolder);
    const bool installed = BVDirectory::create(staging) && write(staging) &&
                           BVDirectory::create(BVPath::removeLastComponent(target)) &&
                           BVFile::writeString(noted, note) && installation.merge(staging, target);
    if (!installed) {
        installation.undo();
        if (takeBack) takeBack(staging);
    }
    // The note goes first: it must not outlast any of the files that it vouches for.
    BVFile::remove(note);
    BVDirectory::remove(workFolder);
    return installed;
}

void BVPackage::finishInterrupted() {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string discarded = BVDirectory::getTemp(kDiscardedPrefix + BVString::uuid());
    const bool canSetAside = files.createDirectory(discarded);
    for (const std::string& entry : files.listFiles(BVDirectory::getTemp())) {
        const std::string workFolder = entry.substr(0, entry.find_last_not_of('/') + 1);
        if (workFolder == discarded || !finish(workFolder)) continue;
        const std::string setAside = BVPath::join(discarded, BVPath::lastComponent(workFolder));
        if (!canSetAside || !files.renameFile(workFolder, setAside)) files.removeDirectory(workFolder);
    }
    engine::AsyncTaskPool::shared().enqueue(engine::AsyncTaskPool::Queue::Scan,
                                            [discarded] { BVDirectory::remove(discarded); });
}
