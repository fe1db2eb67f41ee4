/*
 * Answers questions about files and copies, moves, reads and writes them, mostly by handing the
 * work to the engine's shared FileUtils. Copying and moving choose their route by the path: an
 * absolute source is streamed from disk, a relative one is read as an asset. A move tries a rename
 * first and falls back to copy and then remove, and both create the destination's folder
 * beforehand.
 */
#include "brenlib/Misc/BVFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVPath.h"
#include "engine/FileUtils.h"

using engine::FileUtils;

namespace {

/// Whether a rename can take `source` to `destination`, whose folder exists.
bool areOnOneFileSystem(const std::string& source, const std::string& destination) {
    // The folder is examined because the destination need not exist yet. If either lookup fails
    // the answer is false, which sends a move to the copy.
    struct stat sourceStat {};
    struct stat folderStat {};
    return ::stat(source.c_str(), &sourceStat) == 0 &&
           ::stat(BVPath::removeLastComponent(destination).c_str(), &folderStat) == 0 &&
           sourceStat.st_dev == folderStat.st_dev;
}

bool streamFile(const std::string& source, const std::string& destination) {
    constexpr size_t kPieceSize = 256 << 10;
    const int descriptor = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    engine::FileWriter file(destination);
    std::vector<uint8_t> piece(kPieceSize);
    bool whole = false;
    for (;;) {
        const ssize_t got = ::read(descriptor, piece.data(), piece.size());
        // A signal can interrupt a read before it delivers a byte; that is no error, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the file and the only way for `whole` to become true.
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        if (!file.append({piece.data(), static_cast<size_t>(got)})) break;
    }
    ::close(descriptor);
    // The commit is skipped after a failed read or append, so a partial copy never replaces the
    // destination.
    return whole && file.commit();
}

}  // namespace

std::string BVFile::getWritablePath(const std::string& fileName) {
    return BVDirectory::getWritablePath(fileName);
}

bool BVFile::isSameFile(const std::string& first, const std::string& second) {
    std::error_code eitherIsMissing;
    return std::filesystem::equivalent(first, second, eitherIsMissing);
}

bool BVFile::exists(const std::string& path) {
    return FileUtils::shared().isFileExist(path);
}

bool BVFile::remove(const std::string& path) {
    return FileUtils::shared().removeFile(path);
}

std::string BVFile::readString(const std::string& path) {
    return FileUtils::shared().getStringFromFile(path);
}

bool BVFile::writeString(const std::string& content, const std::string& path) {
    return FileUtils::shared().writeStringToFile(content, path);
}

bool BVFile::copy(const std::string& source, const std::string& destination) {
    if (!BVDirectory::create(BVPath::removeLastComponent(destination))) return false;
    if (FileUtils::isAbsolutePath(source)) return exists(source) && streamFile(source, destination);
    // An asset, which is small and lies in the package.
    const std::optional<engine::Data> data = FileUtils::shared().readFile(source);
    return data && FileUtils::shared().writeDataToFile(*data, destination);
}

bool BVFile::move(const std::string& source, const std::string& destination) {
    if (source == destination || isSameFile(source, destination)) return exists(source);
    if (!exists(source) || !BVDirectory::create(BVPath::removeLastComponent(destination))) return false;
    if (FileUtils::isAbsolutePath(source) && areOnOneFileSystem(source, destination))
        return FileUtils::shared().renameFile(source, destination);
    // A failed removal also gives false, with the finished copy already in place.
    return copy(source, destination) && remove(source);
}
