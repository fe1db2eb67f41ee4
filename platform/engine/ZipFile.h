#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/FileUtils.h"

struct zip;

namespace engine {

/// Reads a zip archive. One thread at a time.
class ZipFile {
public:
    /// No entry that is read into memory whole may be larger.
    static constexpr uint64_t kMaxEntrySize = 256u << 20;
    /// Takes the next piece of an entry; false stops the reading.
    using Sink = std::function<bool(std::span<const uint8_t> piece)>;

    /// Null when it is no archive.
    static std::unique_ptr<ZipFile> open(const std::string& path);
    static std::unique_ptr<ZipFile> createWithBuffer(Data buffer);
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;
    ~ZipFile();

    /// Of any kind, folders included.
    size_t getEntryCount() const;
    /// In the archive's order, as it gives them; those of folders end in "/".
    std::vector<std::string> getEntryNames() const;
    /// What the archive claims; nothing when there is no such entry.
    std::optional<uint64_t> getEntrySize(const std::string& name) const;
    /// Nothing when the entry is missing, damaged, too large or not of the size that it claims.
    std::optional<Data> read(const std::string& name);
    /// Inflates the entry piece by piece, never whole. False when it is missing, damaged or not of the
    /// size that it claims, or when `sink` refuses a piece; the sink may have taken some pieces by then.
    bool stream(const std::string& name, const Sink& sink);

private:
    ZipFile() = default;

    Data _buffer;
    zip* _archive = nullptr;
};

}  // namespace engine
