/*
 * Tells two kinds of path apart: an absolute one is a file on the disk, and any other names an
 * asset of the app's package, looked up through the search paths. `mount` opens the package and
 * lists its assets, so it comes before any reading of them. Reads serve both kinds, while changes
 * to the disk first ask `mayChange`, which turns asset names away and lets the fault hook make an
 * operation fail. `FileWriter` fills a temporary file, syncs it and renames it over the target,
 * which therefore holds either its old content or all of the new. One mutex guards the shared
 * state.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/ZipFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kAssetRoot = "assets/";

bool isOnDisk(const std::string& path) {
    // System calls stop at a NUL, so a name with one inside would reach another file than the one
    // it spells.
    return FileUtils::isAbsolutePath(path) && path.find('\0') == std::string::npos;
}

std::string asFolder(const std::string& path) {
    return path.empty() || path.ends_with('/') ? path : path + '/';
}

std::string asAssetPath(const std::string& name) {
    // Both `a.png` and `assets/a.png` give `assets/a.png`, and an empty name gives the root of the
    // assets.
    return name.starts_with(kAssetRoot) ? name : kAssetRoot + name;
}

std::optional<Data> readFromDisk(const std::string& path) {
    // Not blocking, so that a pipe under a file's name is turned down rather than waited for.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    struct stat status;
    bool good = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    Data data(good ? status.st_size : 0);
    // A read may bring only a part or be interrupted, so it goes on until the size is reached. If
    // the file ends early, because it shrank meanwhile, the result is nothing rather than a short
    // copy. An empty file skips the loop and gives empty data.
    for (size_t done = 0; good && done < data.size();) {
        const ssize_t got = ::read(descriptor, data.data() + done, data.size() - done);
        if (got > 0) done += got;
        good = got > 0 || (got < 0 && errno == EINTR);
    }
    ::close(descriptor);
    if (!good) return std::nullopt;
    return data;
}

/// A rename survives a power cut only once its folder has been synced.
void syncFolderOf(const std::string& path) {
    const int descriptor = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without the folder there is nothing to sync, and the rename stands all the same, so no
    // failure is reported.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

constexpr char kUnusedNameEnd[] = ".part";

/// Short, so that it fits wherever the file's own name does.
std::string unusedNameBeside(const std::string& path) {
    // The count keeps names apart within the process, on any thread, and the process number keeps
    // them apart between processes: `.1234-7.part` is the seventh of process 1234. The name stays
    // in the target's folder, so that the later rename does not cross file systems.
    static std::atomic<unsigned> count{0};
    const std::string name =
        "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + kUnusedNameEnd;
    return fs::path(path).replace_filename(name);
}

/// Takes the decimal number at the start of `text`, or gives nothing.
std::optional<unsigned long> takeNumber(std::string_view& text) {
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `12-7.part` gives 12 and leaves `-7.part`. Without a digit in front, or with a number too
    // large for the type, `text` stays as it was.
    if (error != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(end - text.data());
    return number;
}

}  // namespace

struct FileUtils::State {
    /// The full path of the asset that `name` finds, or nothing. Call with the lock held.
    std::string findAsset(const std::string& name) const {
        if (name.starts_with(kAssetRoot) && assets.contains(name)) return name;
        // The first search path that has the file wins, and the root of the assets comes last.
        // With the path `hd`, `a.png` is looked for as `assets/hd/a.png` and then as
        // `assets/a.png`.
        for (const std::string& folder : searchPaths) {
            if (std::string path = asAssetPath(asFolder(folder) + name); assets.contains(path)) return path;
        }
        return assets.contains(kAssetRoot + name) ? kAssetRoot + name : "";
    }

    // Not recursive: whoever holds it must not call a method that takes it, such as `mayChange`.
    std::mutex mutex;
    std::string writablePath;
    std::vector<std::string> searchPaths;
    std::unique_ptr<ZipFile> package;
    /// The full path of every asset that is a file.
    std::set<std::string> assets;
    // Content laid over the package. Each name in `assets` has its content here or in the package,
    // which is why `getFileSize` may take the entry's size without a check. What is here for a
    // name no longer in `assets` is not found, as lookups start there.
    std::map<std::string, Data> overrides;
    FaultHook faultHook;
};

FileUtils::FileUtils() : _state(std::make_unique<State>()) {}

FileUtils& FileUtils::shared() {
    static auto* files = new FileUtils;
    return *files;
}

bool FileUtils::mount(const std::string& writableFolder, const std::string& appPackage) {
    // Done before the lock is taken, as `createDirectory` may take the same one by way of
    // `mayChange`.
    const bool writable = createDirectory(writableFolder);
    const std::lock_guard lock(_state->mutex);
    _state->writablePath = asFolder(writableFolder);
    _state->package = ZipFile::open(appPackage);
    _state->assets.clear();
    _state->overrides.clear();
    // The writable path is already set by now, so files on the disk work even without a package.
    if (!_state->package) return false;
    for (const std::string& name : _state->package->getEntryNames()) {
        if (name.starts_with(kAssetRoot) && !name.ends_with('/')) _state->assets.insert(name);
    }
    return writable;
}

std::string FileUtils::getWritablePath() const {
    const std::lock_guard lock(_state->mutex);
    return _state->writablePath;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    const std::lock_guard lock(_state->mutex);
    _state->searchPaths = std::move(paths);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    const std::lock_guard lock(_state->mutex);
    return _state->searchPaths;
}

std::string FileUtils::getFileExtension(std::string_view path) {
    // Whichever comes last decides: `Song.WAV` gives `.wav`, while `a.b/c` gives nothing, its dot
    // being part of a folder's name.
    const size_t dot = path.find_last_of("./");
    if (dot == path.npos || path[dot] == '/') return {};
    std::string extension(path.substr(dot));
    for (char& letter : extension) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return extension;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    // An absolute path comes back unchecked, even if no such file exists, whereas an asset that is
    // not found gives an empty string.
    if (isOnDisk(name)) return name;
    const std::lock_guard lock(_state->mutex);
    return _state->findAsset(name);
}

bool FileUtils::isFileExist(const std::string& path) const {
    return getFileSize(path) >= 0;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code error;
    // The list of assets holds files only, so a folder there exists as long as something lies in
    // it; one on the disk may be empty. The empty path is left out because it would list the root
    // of the assets.
    return isOnDisk(path) ? fs::is_directory(path, error) : !path.empty() && !listFiles(path).empty();
}

int64_t FileUtils::getFileSize(const std::string& path) const {
    if (isOnDisk(path)) {
        struct stat status;
        return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : -1;
    }
    const std::lock_guard lock(_state->mutex);
    const std::string asset = _state->findAsset(path);
    if (asset.empty()) return -1;
    const auto laidOver = _state->overrides.find(asset);
    return laidOver != _state->overrides.end() ? laidOver->second.size()
                                               : *_state->package->getEntrySize(asset);
}

std::optional<Data> FileUtils::readFile(const std::string& path) const {
    if (isOnDisk(path)) return readFromDisk(path);
    // Held during the read too, so that `mount` cannot replace the package meanwhile. Reads of
    // assets thus run one at a time.
    const std::lock_guard lock(_state->mutex);
    const std::string asset = _state->findAsset(path);
    if (asset.empty()) return std::nullopt;
    const auto laidOver = _state->overrides.find(asset);
    return laidOver != _state->overrides.end() ? laidOver->second : _state->package->read(asset);
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    const auto data = readFile(path);
    return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string();
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const {
    // Sorts the entries and merges repeats, since every asset in a subfolder yields that
    // subfolder's name.
    std::set<std::string> entries;
    if (isOnDisk(folder)) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            // Kept apart from `error`, so that an entry whose kind cannot be told is listed as a
            // file and does not end the walk.
            std::error_code unknown;
            entries.insert(entry->is_directory(unknown) ? asFolder(entry->path()) : entry->path().string());
        }
    } else {
        const std::string prefix = asAssetPath(asFolder(folder));
        const std::lock_guard lock(_state->mutex);
        const auto& assets = _state->assets;
        // The names are sorted, so those with the prefix stand together from here on. Under
        // `assets/a/`, `assets/a/d.png` is listed as it is and `assets/a/b/c.png` as
        // `assets/a/b/`.
        for (auto asset = assets.lower_bound(prefix); asset != assets.end() && asset->starts_with(prefix);
             ++asset) {
            const size_t slash = asset->find('/', prefix.size());
            entries.insert(slash == std::string::npos ? *asset : asset->substr(0, slash + 1));
        }
    }
    return {entries.begin(), entries.end()};
}

std::vector<std::string> FileUtils::listFilesRecursively(const std::string& folder) const {
    std::vector<std::string> entries;
    for (const std::string& entry : listFiles(folder)) {
        entries.push_back(entry);
        // `parent_path` only takes off the final slash, with which the system would follow the
        // link instead of looking at it. A linked folder is thus listed but not entered.
        std::error_code error;
        // A link may lead back to where we came from.
        if (!entry.ends_with('/') || fs::is_symlink(fs::path(entry).parent_path(), error)) continue;
        const auto below = listFilesRecursively(entry);
        entries.insert(entries.end(), below.begin(), below.end());
    }
    return entries;
}

bool FileUtils::writeDataToFile(std::span<const uint8_t> data, const std::string& path) {
    FileWriter writer(path);
    return writer.append(data) && writer.commit();
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& path) {
    return writeDataToFile({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, path);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (!renameFileUnsynced(from, to)) return false;
    syncFolderOf(to);
    return true;
}

// Leaves the folder unsynced, so a run of renames can share one `syncFolder` at the end. The hook
// is asked about the new name only.
bool FileUtils::renameFileUnsynced(const std::string& from, const std::string& to) {
    return isOnDisk(from) && mayChange(Operation::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

void FileUtils::syncFolder(const std::string& folder) {
    // `syncFolderOf` syncs the parent of what it is given, and the parent of `/a/b/.` is `/a/b`
    // itself.
    if (isOnDisk(folder)) syncFolderOf(fs::path(folder) / ".");
}

bool FileUtils::linkFile(const std::string& from, const std::string& to) {
    // Unlike a rename, a link does not replace an existing file: it fails if `to` is taken.
    if (!isOnDisk(from) || !mayChange(Operation::Link, to) || ::link(from.c_str(), to.c_str()) != 0)
        return false;
    syncFolderOf(to);
    return true;
}

bool FileUtils::removeFile(const std::string& path) {
    return mayChange(Operation::Remove, path) && ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code error;
    if (isOnDisk(path) && fs::is_directory(path, error)) return true;
    if (!mayChange(Operation::CreateDirectory, path)) return false;
    fs::create_directories(path, error);
    // The state of the disk decides, not the error: if another thread made the folder in the
    // meantime, that is a success.
    return fs::is_directory(path, error);
}

bool FileUtils::removeDirectory(const std::string& path) {
    if (!mayChange(Operation::Remove, path)) return false;
    std::error_code error;
    // A folder that does not exist is no error here, while `removeFile` fails on a missing file.
    fs::remove_all(path, error);
    return !error;
}

void FileUtils::overrideAsset(const std::string& name, std::optional<Data> content) {
    // The search paths play no part here, so an asset in one of their folders has to be named with
    // that folder.
    const std::string path = asAssetPath(name);
    const std::lock_guard lock(_state->mutex);
    if (content) {
        _state->assets.insert(path);
        _state->overrides[path] = std::move(*content);
    } else {
        _state->assets.erase(path);
    }
}

void FileUtils::setFaultHook(FaultHook hook) {
    const std::lock_guard lock(_state->mutex);
    _state->faultHook = std::move(hook);
}

bool FileUtils::mayChange(Operation operation, const std::string& path) const {
    if (!isOnDisk(path)) return false;
    std::unique_lock lock(_state->mutex);
    // Copied and called without the lock, so the hook may itself use this class. It returns true
    // to make the operation fail.
    const FaultHook hook = _state->faultHook;
    lock.unlock();
    return !hook || !hook(operation, path);
}

bool FileWriter::isLeftover(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kUnusedNameEnd)) return false;
    name.remove_prefix(1);
    const auto process = takeNumber(name);
    if (!process || !name.starts_with('-')) return false;
    name.remove_prefix(1);
    // The number has to be taken before the comparison, as that leaves only the ending in `name`.
    // A name with this process's own number is no leftover, since a writer may still be using it.
    return takeNumber(name) && name == kUnusedNameEnd && *process != static_cast<unsigned long>(::getpid());
}

FileWriter::FileWriter(std::string path, const std::string& temporarySuffix)
    : _path(std::move(path)),
      _temporaryPath(temporarySuffix.empty() ? unusedNameBeside(_path) : _path + temporarySuffix) {
    // A refusal or a failed open is not reported from here; it shows in `isGood`, and the first
    // `append` or `commit` returns false.
    if (!FileUtils::shared().mayChange(FileUtils::Operation::CreateFile, _path)) return;
    _descriptor = ::open(_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

FileWriter::~FileWriter() {
    // Does nothing after a commit, which has given up the descriptor. A writer dropped before that
    // leaves no temporary file behind.
    discard();
}

bool FileWriter::append(std::span<const uint8_t> bytes) {
    if (!isGood() || !FileUtils::shared().mayChange(FileUtils::Operation::Write, _path)) return discard();
    while (!bytes.empty()) {
        // May accept only a part of the bytes, so the loop goes on with the rest, and tries again
        // after an interruption.
        const ssize_t written = ::write(_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return discard();
        if (written > 0) bytes = bytes.subspan(written);
    }
    return true;
}

bool FileWriter::commit() {
    FileUtils& files = FileUtils::shared();
    // The content has to reach the disk before the rename; otherwise a power cut could leave the
    // new name on an incomplete file.
    const bool synced =
        isGood() && files.mayChange(FileUtils::Operation::Sync, _path) && ::fsync(_descriptor) == 0;
    // The descriptor is still open here, because `discard` removes the temporary file only while
    // it is.
    if (!synced || !files.renameFile(_temporaryPath, _path)) return discard();
    ::close(std::exchange(_descriptor, -1));
    return true;
}

// Returns false in every case, so that a failing step can clean up and report in one statement.
// Afterwards the writer is no longer good, and later calls fail too.
bool FileWriter::discard() {
    if (!isGood()) return false;
    ::close(std::exchange(_descriptor, -1));
    ::unlink(_temporaryPath.c_str());
    return false;
}

}  // namespace engine
