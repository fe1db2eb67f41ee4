#include "brenlib/Network/BVPackage.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <ranges>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Misc/BVZip.h"
#include "engine/FileUtils.h"

namespace {

constexpr uint64_t kMiB = 1 << 20;
std::atomic<uint64_t> maxUnpacked = std::stoull(ZEMBRAK_MAX_PACKAGE_MIB) * kMiB;

constexpr const char* kStagingFolder = "new";
/// Says where the staged files go. It is there only while each of them is whole, here or in its place.
constexpr const char* kTargetNote = "target";

/// Moves unpacked files into place by renaming alone, so that every step can be taken back.
class Installation {
public:
    explicit Installation(std::string backupFolder) : _backupFolder(std::move(backupFolder)) {}

    bool merge(const std::string& source, const std::string& target) {
        // A folder that is new arrives in one step, which even a crash cannot split.
        if (!BVDirectory::exists(target)) return setAside(target) && rename(source, target);
        if (!BVDirectory::exists(source)) return false;
        for (const std::string& name : BVDirectory::getFileNames(source)) {
            if (!merge(BVPath::join(source, name), BVPath::join(target, name))) return false;
        }
        return true;
    }

    void undo() {
        for (const auto& [from, to] : std::views::reverse(_renames))
            engine::FileUtils::shared().renameFile(to, from);
    }

private:
    bool setAside(const std::string& path) {
        return !BVFile::exists(path) ||
               rename(path, BVPath::join(_backupFolder, std::to_string(_renames.size())));
    }

    bool rename(const std::string& from, const std::string& to) {
        if (!engine::FileUtils::shared().renameFile(from, to)) return false;
        _renames.emplace_back(from, to);
        return true;
    }

    const std::string _backupFolder;
    std::vector<std::pair<std::string, std::string>> _renames;
};

}  // namespace

bool BVPackage::install(const std::string& archivePath, const std::string& folder,
                        const std::vector<std::string>& required) {
    const auto unpack = [&](const std::string& staging) {
        return BVZip::unzip(archivePath, staging, maxUnpackedBytes()) &&
               std::ranges::all_of(required, [&](const std::string& name) {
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
    for (const std::string& workFolder : engine::FileUtils::shared().listFiles(BVDirectory::getTemp())) {
        const std::string note = BVPath::join(workFolder, kTargetNote);
        const std::string target = BVFile::readString(note);
        if (target.empty()) continue;
        const std::string staging = BVPath::join(workFolder, kStagingFolder);
        if (BVDirectory::exists(staging))
            Installation(workFolder).merge(staging, BVDirectory::getWritablePath(target));
        BVFile::remove(note);
    }
}
