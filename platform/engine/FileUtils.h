#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Data = std::vector<uint8_t>;

/// Files on disk and in the read-only app package. An absolute path is on disk; any other names an
/// asset, with or without its leading "assets/". A path that holds a NUL names nothing. Any thread.
class FileUtils {
public:
    enum class Operation { CreateFile, Write, Sync, Rename, Remove, CreateDirectory, Link };
    /// Asked before each operation that changes the disk; true makes that operation fail.
    using FaultHook = std::function<bool(Operation operation, const std::string& path)>;

    static FileUtils& shared();

    /// Creates the writable folder and opens the package; false when either fails.
    bool mount(const std::string& writableFolder, const std::string& appPackage);
    /// Ends in "/".
    std::string getWritablePath() const;
    /// Folders of the package that are tried, in order, before its root.
    void setSearchPaths(std::vector<std::string> paths);
    std::vector<std::string> getSearchPaths() const;

    static bool isAbsolutePath(std::string_view path) { return path.starts_with('/'); }
    /// In lower case, with its dot; empty when the last component has none.
    static std::string getFileExtension(std::string_view path);
    /// An absolute path as it is; an asset's path starting with "assets/"; empty when there is no such asset.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    /// -1 when there is no such file.
    int64_t getFileSize(const std::string& path) const;
    /// Nothing when the file cannot be read, which an empty file can.
    std::optional<Data> readFile(const std::string& path) const;
    /// Empty when the file cannot be read.
    std::string getStringFromFile(const std::string& path) const;
    /// Full paths, sorted; those of folders end in "/".
    std::vector<std::string> listFiles(const std::string& folder) const;
    std::vector<std::string> listFilesRecursively(const std::string& folder) const;

    /// Replaces the file whole or not at all. Its folder must exist.
    bool writeDataToFile(std::span<const uint8_t> data, const std::string& path);
    bool writeStringToFile(std::string_view text, const std::string& path);
    /// Moves a file or a folder in one step, replacing a file at `to`.
    bool renameFile(const std::string& from, const std::string& to);
    /// As `renameFile`, but without waiting until the disk holds the move, which may wait behind every
    /// large write under way: for the engine thread. `syncFolder` on the folder of `to` makes it last.
    bool renameFileUnsynced(const std::string& from, const std::string& to);
    /// Waits until the disk holds what was done to the names in `folder`.
    void syncFolder(const std::string& folder);
    /// Gives the file a second name, `to`, which must be free. Both names are the one file.
    bool linkFile(const std::string& from, const std::string& to);
    bool removeFile(const std::string& path);
    /// With its parents. True when it already exists.
    bool createDirectory(const std::string& path);
    /// With all that it holds. True when it does not exist.
    bool removeDirectory(const std::string& path);

    /// For tests: lays an asset over the package, or hides one when there is no `content`.
    void overrideAsset(const std::string& name, std::optional<Data> content);
    /// For tests; an empty hook ends the faults.
    void setFaultHook(FaultHook hook);

private:
    friend class FileWriter;
    FileUtils();
    bool mayChange(Operation operation, const std::string& path) const;

    struct State;
    std::unique_ptr<State> _state;
};

/// Writes a file in pieces. It appears under its name, synced, at `commit`, and otherwise not at all.
class FileWriter {
public:
    /// The pieces go to `path` + `temporarySuffix`, or with no suffix to a name that nobody else uses.
    explicit FileWriter(std::string path, const std::string& temporarySuffix = "");
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    /// Whether `name` is the name that a writer of another process gave its pieces. Where one process at
    /// a time uses a folder, such a file is what a writer left when its process died.
    static bool isLeftover(std::string_view name);

    /// False from the first failure on.
    bool isGood() const { return _descriptor >= 0; }
    bool append(std::span<const uint8_t> bytes);
    bool commit();

private:
    bool discard();

    std::string _path;
    std::string _temporaryPath;
    int _descriptor = -1;
};

}  // namespace engine
