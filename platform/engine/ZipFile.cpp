/*
 * Opens zip archives through libzip, from a path or from bytes in memory, and reads their entries.
 * Both ways of opening give null on failure, so a ZipFile that callers hold has an archive. read
 * collects what stream delivers, and stream holds each entry to the size that getEntrySize
 * reports.
 */
#include "engine/ZipFile.h"

#include <zip.h>

#include <algorithm>

namespace engine {

std::unique_ptr<ZipFile> ZipFile::open(const std::string& path) {
    std::unique_ptr<ZipFile> file(new ZipFile);
    file->_archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    return file->_archive ? std::move(file) : nullptr;
}

std::unique_ptr<ZipFile> ZipFile::createWithBuffer(Data buffer) {
    // libzip takes no bytes at all for an archive without entries.
    if (buffer.empty()) return nullptr;
    std::unique_ptr<ZipFile> file(new ZipFile);
    file->_buffer = std::move(buffer);
    // The 0 leaves the bytes in our ownership. libzip reads straight from _buffer, so it must stay
    // unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(file->_buffer.data(), file->_buffer.size(), 0, nullptr);
    if (!source) return nullptr;
    file->_archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (file->_archive) return file;
    // An archive that opens takes over the source; after a failure it is still ours to free.
    zip_source_free(source);
    return nullptr;
}

ZipFile::~ZipFile() {
    // Runs before the members are destroyed, so _buffer outlives the archive that reads it.
    if (_archive) zip_discard(_archive);
}

size_t ZipFile::getEntryCount() const {
    return static_cast<size_t>(std::max<zip_int64_t>(zip_get_num_entries(_archive, 0), 0));
}

std::vector<std::string> ZipFile::getEntryNames() const {
    std::vector<std::string> names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(_archive, 0); ++index) {
        // An entry whose name libzip cannot give is skipped, so the list can be shorter than
        // getEntryCount.
        if (const char* name = zip_get_name(_archive, index, 0)) names.emplace_back(name);
    }
    return names;
}

std::optional<uint64_t> ZipFile::getEntrySize(const std::string& name) const {
    zip_stat_t entry;
    if (zip_stat(_archive, name.c_str(), 0, &entry) != 0) return std::nullopt;
    return entry.size;
}

std::optional<Data> ZipFile::read(const std::string& name) {
    const auto claimed = getEntrySize(name);
    if (!claimed || *claimed > kMaxEntrySize) return std::nullopt;
    // Memory follows what really comes, not the claim.
    Data data;
    // stream passes on no more than the claimed size, so the check above also bounds `data`.
    const bool whole = stream(name, [&data](std::span<const uint8_t> piece) {
        data.insert(data.end(), piece.begin(), piece.end());
        return true;
    });
    if (!whole) return std::nullopt;
    return data;
}

bool ZipFile::stream(const std::string& name, const Sink& sink) {
    constexpr size_t kPieceSize = 64 << 10;
    const auto claimed = getEntrySize(name);
    if (!claimed) return false;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(_archive, name.c_str(), 0),
                                                                   zip_fclose);
    if (!entry) return false;

    // Reading on to the end has the checksum checked, and shows an entry longer than it claims.
    std::vector<uint8_t> piece(kPieceSize);
    uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), piece.data(), piece.size());
        if (got < 0) return false;
        if (got == 0) return total == *claimed;
        total += static_cast<uint64_t>(got);
        // The size is checked before the sink sees the piece. An entry that claims 100000 bytes
        // may come as 65536 and 34464, and then succeeds at the read that gives 0.
        if (total > *claimed || !sink({piece.data(), static_cast<size_t>(got)})) return false;
    }
}

}  // namespace engine
