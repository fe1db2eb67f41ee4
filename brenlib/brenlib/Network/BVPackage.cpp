#include "brenlib/Network/BVPackage.h"

#include <ranges>
#include <utility>
#include <vector>

#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Misc/BVZip.h"
#include "engine/FileUtils.h"

namespace {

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

bool BVPackage::install(const std::string& archivePath, const std::string& folder) {
    if (folder.empty()) return false;
    const std::string target = folder.substr(0, folder.find_last_not_of('/') + 1);
    const std::string workFolder = BVDirectory::getTemp("package_" + BVString::uuid());
    const std::string unpacked = BVPath::join(workFolder, "new");

    Installation installation(workFolder);
    const bool installed = BVZip::unzip(archivePath, unpacked) &&
                           BVDirectory::create(BVPath::removeLastComponent(target)) &&
                           installation.merge(unpacked, target);
    if (!installed) installation.undo();
    BVDirectory::remove(workFolder);
    return installed;
}
