/*
 * Unpacks and builds zip archives. Unpacking checks the number of entries and the sizes they claim
 * before it creates the destination, then streams the entries out one by one and goes on after one
 * that fails. Packing runs through memory: the overloads of `zip` narrow down to a list of pairs
 * of path and name, which libzip packs into a buffer that is then written in one call. A file that
 * cannot be read therefore fails the whole archive before the target is touched.
 */
#include "brenlib/Misc/BVZip.h"

#include <zip.h>

#include <algorithm>
#include <list>
#include <memory>

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVPath.h"
#include "engine/FileUtils.h"
#include "engine/ZipFile.h"

using engine::Data;
using engine::FileUtils;

namespace {

using NamedFiles = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kTag = "BVZip";

/// libzip writes nothing for no entries. This is the end record alone, all its counts zero.
constexpr std::uint8_t kEmptyArchive[22] = {'P', 'K', 5, 6};

// Folder entries, whose names end in a slash, are dropped as well: `extract` creates the folder of
// each file, so only folders without files are lost.
bool isIgnored(const std::string& name) {
    return name.starts_with("__MACOSX") || name.ends_with(".DS_Store") || name.ends_with('/');
}

bool staysInsideItsFolder(const std::string& name) {
    return !name.starts_with('/') && BVPath::staysInside(name);
}

/// Streams the entry to its file, which appears whole or not at all.
bool extract(engine::ZipFile& archive, const std::string& name, const std::string& destination) {
    if (!staysInsideItsFolder(name)) return false;
    const std::string path = BVPath::join(destination, name);
    BVDebug::log(kTag, "Extracting file " + name + " to " + path);
    if (!BVDirectory::create(BVPath::removeLastComponent(path))) return false;
    engine::FileWriter file(path);
    uint64_t size = 0;
    const bool read = archive.stream(name, [&](std::span<const uint8_t> piece) {
        size += piece.size();
        return file.append(piece);
    });
    // Returning before the commit keeps an entry that broke off, or that held no bytes, from
    // taking its name.
    if (!read || size == 0) return false;
    BVDebug::log(kTag, std::to_string(size) + " bytes extracted.");
    return file.commit();
}

/// What the entries to be unpacked claim, each with its cost, when it stays within `limit`. The reader
/// holds each entry to its claim, so no more than this reaches the disk.
bool claimsFitWithin(const engine::ZipFile& archive, const std::vector<std::string>& names, uint64_t limit) {
    uint64_t total = 0;
    for (const std::string& name : names) {
        const uint64_t claimed = archive.getEntrySize(name).value_or(0);
        // Subtracts from the limit rather than adding to the total, so that a huge claim cannot
        // wrap around; the total never exceeds the limit. With a limit of 100000, a first entry of
        // 30000 leaves 70000, enough for its cost of 65536, and the total becomes 95536. A second
        // entry of 5000 fails against the 4464 left.
        if (claimed > limit - total || BVZip::kEntryCostBytes > limit - total - claimed) return false;
        total += claimed + BVZip::kEntryCostBytes;
    }
    return true;
}

/// An archive on disk is read from there; an asset of the app package, which is small, from memory.
std::unique_ptr<engine::ZipFile> openArchive(const std::string& path) {
    if (FileUtils::isAbsolutePath(path)) return engine::ZipFile::open(path);
    BVDebug::log(kTag, "Creating buffer from zip.");
    return engine::ZipFile::createWithBuffer(FileUtils::shared().readFile(path).value_or(Data()));
}

/// The archive reads `content` only when it is closed.
bool addEntry(zip_t* archive, const std::string& name, const Data& content) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source && zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0) return true;
    // Adding takes over the source only when it succeeds, so after a failure it is still ours to
    // free.
    zip_source_free(source);
    return false;
}

bool packInto(zip_source_t* buffer, const NamedFiles& files) {
    // Declared before the archive so that it is destroyed after it, since the sources point into
    // these bytes. A list, unlike a vector, never moves its elements as it grows.
    std::list<Data> contents;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr), zip_discard);
    if (!archive) return false;
    // A successful open has taken over the caller's reference, which closing or discarding the
    // archive gives up. This second one keeps the buffer alive for `pack`, which still has to read
    // it.
    zip_source_keep(buffer);
    for (const auto& [path, name] : files) {
        std::optional<Data> content = FileUtils::shared().readFile(path);
        if (!content || !addEntry(archive.get(), name, contents.emplace_back(std::move(*content))))
            return false;
    }
    // An archive that fails to close still exists, and is discarded on return.
    if (zip_close(archive.get()) != 0) return false;
    archive.release();  // Closing has freed it.
    return true;
}

/// In memory, so that the file is written as every other is: whole or not at all.
std::optional<Data> pack(const NamedFiles& files) {
    if (files.empty()) return Data(std::begin(kEmptyArchive), std::end(kEmptyArchive));
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_stat_t stat;
    if (!buffer || !packInto(buffer.get(), files)) return std::nullopt;
    // The size is that of the finished archive, so it is asked for only after `packInto` has
    // closed it.
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0) return std::nullopt;
    Data bytes(stat.size);
    if (zip_source_read(buffer.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

bool BVZip::unzip(const std::string& archivePath, const std::string& destination, uint64_t maxUnpackedBytes,
                  size_t maxEntries) {
    BVDebug::log(kTag, "Start unzipping file at: " + archivePath);
    const auto archive = openArchive(archivePath);
    if (!archive) {
        BVDebug::error(kTag, "The zip reader could not be created.");
        return false;
    }
    if (archive->getEntryCount() > maxEntries) {
        BVDebug::error(kTag, "The archive has more than " + std::to_string(maxEntries) + " entries.");
        return false;
    }
    std::vector<std::string> names = archive->getEntryNames();
    // Tested before the ignored names are dropped: an archive without entries fails, while one
    // that holds only folders succeeds.
    if (names.empty()) return false;
    std::erase_if(names, isIgnored);
    if (!claimsFitWithin(*archive, names, maxUnpackedBytes)) {
        BVDebug::error(kTag,
                       "The files would take more than " + std::to_string(maxUnpackedBytes) + " bytes.");
        return false;
    }
    if (!BVDirectory::create(destination)) return false;

    BVDebug::log(kTag, "Unzipping file at " + archivePath);
    bool complete = true;
    for (const std::string& name : names) {
        if (extract(*archive, name, destination)) continue;
        BVDebug::error(kTag, "Error extracting " + name);
        complete = false;
    }
    if (complete) {
        BVDebug::log(kTag, "Zip extraction finished successfully!");
    } else {
        BVDebug::error(kTag, "Failed to extract some files.");
    }
    return complete;
}

bool BVZip::zip(const std::string& folder, const std::string& archivePath) {
    if (!BVDirectory::exists(folder)) return false;
    std::vector<std::string> paths = FileUtils::shared().listFilesRecursively(folder);
    // The archive may lie in the folder that it packs, and an earlier one must not become an entry
    // of the new.
    std::erase_if(paths, [&](const std::string& path) { return path.ends_with('/') || path == archivePath; });
    // The empty root makes names relative to the deepest folder that the files share, which can
    // lie below `folder`.
    return zip(paths, archivePath, "");
}

bool BVZip::zip(const std::vector<std::string>& paths, const std::string& archivePath, std::string root) {
    if (root.empty()) root = findRootDirectory(paths);
    NamedFiles files;
    for (const std::string& path : paths) {
        if (!path.starts_with(root)) return false;
        // A root needs its trailing slash: with "/a", the file "/a/b" would be named "/b", which
        // `unzip` refuses.
        files.emplace_back(path, path.substr(root.size()));
    }
    return zip(files, archivePath);
}

bool BVZip::zip(const NamedFiles& files, const std::string& archivePath) {
    const std::optional<Data> archive = pack(files);
    return archive && FileUtils::shared().writeDataToFile(*archive, archivePath);
}

std::string BVZip::findRootDirectory(const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    std::string prefix = paths.front();
    // Cuts the prefix where it first differs from each path. "/a/bc/x" and "/a/bd/y" leave "/a/b",
    // which ends within a name, so the last step shortens it to "/a/".
    for (const std::string& path : paths) prefix.erase(std::ranges::mismatch(prefix, path).in1, prefix.end());
    return directoryFromPrefix(prefix);
}

std::string BVZip::directoryFromPrefix(const std::string& prefix) {
    // Without a slash, npos + 1 is 0.
    return prefix.substr(0, prefix.rfind('/') + 1);
}
