#include "brenlib/Network/BVPackage.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <tuple>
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

/// Followed by the installation's number, which only grows, so that the leftovers of one folder land in
/// the order in which their installations began. Older builds named work folders by a random id.
constexpr std::string_view kWorkPrefix = "package-";
constexpr const char* kStagingFolder = "new";
/// Of the folder that holds what the last run left, until a worker has removed it.
constexpr const char* kDiscardedPrefix = "discarded-";
/// Says where the staged files go. It is there only while each of them is whole, here or in its place.
constexpr const char* kTargetNote = "target";
/// Of an installation whose failure could not be taken back: the steps that are left to take back.
constexpr const char* kUndoNote = "undo";
/// The same, once the installation has been discarded: it is to be taken back, never completed.
constexpr const char* kDiscardNote = "discard";
/// Ends each path of a step in those notes: no path holds it.
constexpr char kFieldEnd = '\0';
constexpr size_t kFieldsOfAStep = 3;

/// A rename, or with `kept` a replacement, that an installation made.
struct Step {
    std::string from;
    std::string to;
    /// A second name of the file that `to` held before.
    std::string kept;
};

bool isThere(const std::string& path) {
    std::error_code unknown;
    return std::filesystem::exists(std::filesystem::symlink_status(path, unknown));
}

/// As the notes hold paths: relative to the writable folder, which can move between two starts.
std::string asNoted(const std::string& path) {
    return std::filesystem::path(path).lexically_relative(BVDirectory::getWritablePath());
}

std::string encode(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) {
        for (const std::string* path : {&step.from, &step.to, &step.kept})
            text += (path->empty() ? std::string() : asNoted(*path)) + kFieldEnd;
    }
    return text;
}

/// None for a note that is missing or damaged.
std::vector<Step> decode(const std::string& text) {
    std::vector<std::string> fields;
    for (size_t start = 0, end; (end = text.find(kFieldEnd, start)) != std::string::npos; start = end + 1) {
        const std::string field = text.substr(start, end - start);
        fields.push_back(field.empty() ? field : BVDirectory::getWritablePath(field));
    }
    if (fields.size() % kFieldsOfAStep != 0) return {};
    std::vector<Step> steps;
    for (size_t i = 0; i < fields.size(); i += kFieldsOfAStep)
        steps.push_back({fields[i], fields[i + 1], fields[i + 2]});
    return steps;
}

/// Moves unpacked files into place by renaming alone, so that every step can be taken back, and so that a
/// path that held a file holds one throughout: the old or the new, never none.
class Installation {
public:
    /// With the steps that an earlier try has left to take back.
    explicit Installation(const std::string& workFolder, std::vector<Step> steps = {})
        : _backupPrefix(BVPath::join(workFolder, "old-" + BVString::uuid() + "-")),
          _steps(std::move(steps)) {}

    bool merge(const std::string& source, const std::string& target) {
        if (BVDirectory::exists(target)) {
            if (!BVDirectory::exists(source)) return false;
            for (const std::string& name : BVDirectory::getFileNames(source)) {
                if (!merge(BVPath::join(source, name), BVPath::join(target, name))) return false;
            }
            return true;
        }
        // A file that an earlier try has put in place is there already.
        if (BVFile::exists(target) && !BVDirectory::exists(source))
            return BVFile::isSameFile(source, target) || replace(source, target);
        // A folder that is new arrives in one step, which even a crash cannot split.
        return setAside(target) && rename(source, target);
    }

    /// Whether every step was taken back. What one that was not leaves can still be completed: each new
    /// file is in the work folder or in its place, and each old one in its place or in the work folder.
    /// The steps that were not remain for a later undo, to which one that a kill broke off is done.
    bool undo() {
        std::vector<Step> left;
        for (const Step& step : std::views::reverse(_steps)) {
            // A name that a later step still holds keeps its file.
            const bool held =
                std::ranges::any_of(left, [&](const Step& later) { return later.to == step.from; });
            if (held || !takeBack(step)) left.insert(left.begin(), step);
        }
        _steps = std::move(left);
        return _steps.empty();
    }

    const std::vector<Step>& steps() const { return _steps; }

private:
    /// What is back already, as after a kill, stays: a name that a rename left is taken only by its undo.
    static bool takeBack(const Step& step) {
        engine::FileUtils& files = engine::FileUtils::shared();
        if (step.kept.empty()) return isThere(step.from) || files.renameFile(step.to, step.from);
        if (!isThere(step.kept)) return true;
        // The new file goes back where it came from, which may want it, before the old one returns;
        // without its second name there it stays in place, as the only copy.
        return (BVFile::isSameFile(step.to, step.from) || files.linkFile(step.to, step.from)) &&
               files.renameFile(step.kept, step.to);
    }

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

/// A work folder that holds an installation which has not landed yet.
struct Leftover {
    std::string folder;
    /// As its note names it: relative to the writable folder.
    std::string target;
    /// 0 for those of older builds, which come first; they are ordered by the time of their note.
    uint64_t number = 0;
    std::filesystem::file_time_type noted;

    auto age() const { return std::tie(number, noted, folder); }
};

std::optional<uint64_t> numberOf(const std::string& workFolder) {
    const std::string name = BVPath::lastComponent(workFolder);
    if (!name.starts_with(kWorkPrefix) || name.size() == kWorkPrefix.size()) return std::nullopt;
    uint64_t number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + kWorkPrefix.size(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

/// The folders of the temporary folder, without a trailing "/".
std::vector<std::string> tempFolders() {
    std::vector<std::string> folders;
    for (const std::string& entry : engine::FileUtils::shared().listFiles(BVDirectory::getTemp())) {
        if (entry.ends_with('/')) folders.push_back(entry.substr(0, entry.find_last_not_of('/') + 1));
    }
    return folders;
}

/// All installations that have not landed, oldest first.
std::vector<Leftover> leftovers() {
    std::vector<Leftover> found;
    for (const std::string& folder : tempFolders()) {
        const std::string note = BVPath::join(folder, kTargetNote);
        Leftover leftover{folder, BVFile::readString(note), numberOf(folder).value_or(0), {}};
        if (leftover.target.empty()) continue;
        std::error_code unknown;
        if (leftover.number == 0) leftover.noted = std::filesystem::last_write_time(note, unknown);
        found.push_back(std::move(leftover));
    }
    std::ranges::sort(found, [](const Leftover& a, const Leftover& b) { return a.age() < b.age(); });
    return found;
}

/// Numbers the installations of this process, and keeps others from completing those under way.
class Installations {
public:
    static Installations& shared() {
        static Installations installations;
        return installations;
    }

    /// The work folder of a new installation: one more than the highest that the temporary folder holds,
    /// so that it is newer than every leftover, of this start or an earlier one.
    std::string begin() {
        const std::lock_guard lock(_mutex);
        if (!_last) {
            _last = 0;
            for (const std::string& folder : tempFolders())
                _last = std::max(*_last, numberOf(folder).value_or(0));
        }
        char number[24];
        std::snprintf(number, sizeof number, "%020llu", static_cast<unsigned long long>(++*_last));
        const std::string folder = BVDirectory::getTemp(std::string(kWorkPrefix) + number);
        _live.insert(folder);
        return folder;
    }

    /// The leftovers into `target` that no installation is completing, oldest first; they are the
    /// caller's until it ends them.
    std::vector<Leftover> take(const std::string& target) {
        const std::lock_guard lock(_mutex);
        std::vector<Leftover> found = leftovers();
        std::erase_if(found, [&](const Leftover& leftover) {
            return leftover.target != target || _live.contains(leftover.folder);
        });
        for (const Leftover& leftover : found) _live.insert(leftover.folder);
        return found;
    }

    void end(const std::string& folder) {
        const std::lock_guard lock(_mutex);
        _live.erase(folder);
    }

private:
    std::mutex _mutex;
    std::optional<uint64_t> _last;
    std::set<std::string> _live;
};

/// Whether every step that a discarded installation has left is taken back; those that are not stay noted.
bool takeBack(const Leftover& leftover, std::vector<Step> steps) {
    Installation installation(leftover.folder, std::move(steps));
    if (installation.undo()) return true;
    BVFile::writeString(encode(installation.steps()), BVPath::join(leftover.folder, kDiscardNote));
    BVDebug::error("BVPackage", "Could not yet take back the discarded installation into " + leftover.target);
    return false;
}

/// Whether every staged file is in place. What a try that fails moves joins the steps that are left to take
/// back, if any are, so that a discard still takes back all.
bool complete(const Leftover& leftover) {
    const std::string staging = BVPath::join(leftover.folder, kStagingFolder);
    if (!BVDirectory::exists(staging)) return true;
    // The note goes while the try is under way, which it does not know of: after a kill, there is none.
    const std::string note = BVPath::join(leftover.folder, kUndoNote);
    const std::string left = BVFile::readString(note);
    if (!left.empty() && !BVFile::remove(note)) return false;
    Installation installation(leftover.folder);
    if (installation.merge(staging, BVDirectory::getWritablePath(leftover.target))) return true;
    BVDebug::error("BVPackage", "Could not yet complete the installation into " + leftover.target);
    if (!left.empty()) BVFile::writeString(left + encode(installation.steps()), note);
    return false;
}

/// Whether the installation has landed, its note gone: completed, or taken back when it was discarded. One
/// whose note of what to take back cannot be read is completed, so that it cannot hold up its folder.
bool finish(const Leftover& leftover) {
    std::vector<Step> discarded = decode(BVFile::readString(BVPath::join(leftover.folder, kDiscardNote)));
    if (!(discarded.empty() ? complete(leftover) : takeBack(leftover, std::move(discarded)))) return false;
    return BVFile::remove(BVPath::join(leftover.folder, kTargetNote));
}

/// Whether the leftover is one whose failure could not be taken back, and `file` one of the files that it
/// brings, wherever that is now.
bool brings(const Leftover& leftover, const std::string& file) {
    std::vector<Step> steps = decode(BVFile::readString(BVPath::join(leftover.folder, kUndoNote)));
    if (steps.empty()) steps = decode(BVFile::readString(BVPath::join(leftover.folder, kDiscardNote)));
    if (steps.empty()) return false;
    const auto isFile = [&](const std::string& path) { return BVFile::isSameFile(path, file); };
    return std::ranges::any_of(steps,
                               [&](const Step& step) { return isFile(step.from) || isFile(step.to); }) ||
           std::ranges::any_of(engine::FileUtils::shared().listFilesRecursively(
                                   BVPath::join(leftover.folder, kStagingFolder)),
                               isFile);
}

/// As the note names it: without a trailing "/".
std::string targetNoted(const std::string& folder) {
    return asNoted(folder.substr(0, folder.find_last_not_of('/') + 1));
}

/// Lands, oldest first, the installations into `target` that broke off earlier, so that a newer one
/// cannot be overtaken by them; whether all have landed.
bool finishEarlier(const std::string& target) {
    Installations& installations = Installations::shared();
    bool finished = true;
    for (const Leftover& leftover : installations.take(target)) {
        finished = finished && finish(leftover);
        if (finished) BVDirectory::remove(leftover.folder);
        installations.end(leftover.folder);
    }
    return finished;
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
    const std::string workFolder = Installations::shared().begin();
    const std::string staging = BVPath::join(workFolder, kStagingFolder);
    const std::string note = BVPath::join(workFolder, kTargetNote);
    const std::string noted = targetNoted(target);

    Installation installation(workFolder);
    const bool installed = BVDirectory::create(staging) && write(staging) &&
                           BVDirectory::create(BVPath::removeLastComponent(target)) &&
                           BVFile::writeString(noted, note) && finishEarlier(noted) &&
                           installation.merge(staging, target);
    const bool undone = installed || installation.undo();
    if (!installed && undone && takeBack) takeBack(staging);
    if (undone) {
        // The note goes first: it must not outlast any of the files that it vouches for.
        BVFile::remove(note);
        BVDirectory::remove(workFolder);
    } else {
        // It holds the only copy of some files; completed, as after a kill, the folder is whole again. The
        // steps that are left take it back instead, should it be discarded.
        BVFile::writeString(encode(installation.steps()), BVPath::join(workFolder, kUndoNote));
        BVDebug::error("BVPackage", "Could not take back the installation into " + noted + "; it stays");
    }
    Installations::shared().end(workFolder);
    return installed;
}

bool BVPackage::discardFailed(const std::string& folder, const std::string& file) {
    engine::FileUtils& files = engine::FileUtils::shared();
    Installations& installations = Installations::shared();
    bool discarded = true;
    for (const Leftover& leftover : installations.take(targetNoted(folder))) {
        if (brings(leftover, file)) {
            const std::string note = BVPath::join(leftover.folder, kDiscardNote);
            const bool landed =
                (BVFile::exists(note) || files.renameFile(BVPath::join(leftover.folder, kUndoNote), note)) &&
                finish(leftover);
            if (landed) BVDirectory::remove(leftover.folder);
            discarded = discarded && landed;
        }
        installations.end(leftover.folder);
    }
    return discarded;
}

void BVPackage::finishInterrupted() {
    engine::FileUtils& files = engine::FileUtils::shared();
    // Installations of one folder land in the order in which they began: after one that cannot, none.
    std::set<std::string> waiting;
    std::set<std::string> blocked;
    for (const Leftover& leftover : leftovers()) {
        if (blocked.contains(leftover.target) || !finish(leftover)) {
            blocked.insert(leftover.target);
            waiting.insert(leftover.folder);
        }
    }
    const std::string discarded = BVDirectory::getTemp(kDiscardedPrefix + BVString::uuid());
    const bool canSetAside = files.createDirectory(discarded);
    for (const std::string& entry : files.listFiles(BVDirectory::getTemp())) {
        const std::string path = entry.substr(0, entry.find_last_not_of('/') + 1);
        if (path == discarded || waiting.contains(path)) continue;
        const std::string setAside = BVPath::join(discarded, BVPath::lastComponent(path));
        if (!canSetAside || !files.renameFile(path, setAside)) files.removeDirectory(path);
    }
    engine::AsyncTaskPool::shared().enqueue(engine::AsyncTaskPool::Queue::Scan,
                                            [discarded] { BVDirectory::remove(discarded); });
}
