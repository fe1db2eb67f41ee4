#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

/// Zip archives. Any thread.
class BVZip {
public:
    /// What a file costs beyond its bytes, counted against `maxUnpackedBytes`: a block, an inode, a sync.
    static constexpr uint64_t kEntryCostBytes = 64 << 10;

    /// Unpacks an asset or a file, without the litter that desktop archivers add, each entry streamed to
    /// its file. False when any entry is empty, damaged, not written or points outside `destination`,
    /// the others staying. False before anything is written when the archive has more than `maxEntries`
    /// entries of any kind, or when those to be unpacked claim more than `maxUnpackedBytes` together,
    /// each with `kEntryCostBytes` added.
    static bool unzip(const std::string& archivePath, const std::string& destination,
                      uint64_t maxUnpackedBytes = std::numeric_limits<uint64_t>::max(),
                      size_t maxEntries = std::numeric_limits<size_t>::max());

    /// Each of these replaces the archive, or returns false and leaves it as it was.
    static bool zip(const std::string& folder, const std::string& archivePath);
    /// Names each file by its path without `root`; an empty root stands for their common folder.
    static bool zip(const std::vector<std::string>& paths, const std::string& archivePath, std::string root);
    /// Takes pairs of a path on disk and a name in the archive.
    static bool zip(const std::vector<std::pair<std::string, std::string>>& files,
                    const std::string& archivePath);

    /// The folder that all paths share, with its trailing "/", or the empty text.
    static std::string findRootDirectory(const std::vector<std::string>& paths);
    /// `prefix` up to and including its last "/".
    static std::string directoryFromPrefix(const std::string& prefix);
};
