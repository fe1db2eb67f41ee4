/*
 * Makes audio files whose headers claim a length that their samples don't have. encodeFile
 * produces an honest file with sox and lame, and claimingFrames then patches the bytes that hold
 * the length in each format. The patches overwrite bytes in place, so the file keeps its size.
 * Byte access is checked, so a file too short for a field throws.
 */
#include "support/LyingFiles.h"

#include <array>
#include <stdexcept>

#include "support/Command.h"

namespace support {

namespace {

constexpr int kMp3FramesPerBlock = 1152;

// Lowest byte first: 0x1234 in two bytes becomes 34 12.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int index = 0; index < size; ++index) bytes.at(at + index) = static_cast<char>(value >> (8 * index));
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int index = 0; index < size; ++index)
        bytes.at(at + index) = static_cast<char>(value >> (8 * (size - 1 - index)));
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int index = size - 1; index >= 0; --index)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + index));
    return value;
}

std::size_t find(const std::string& bytes, const std::string& what) {
    const std::size_t at = bytes.find(what);
    if (at == std::string::npos) throw std::runtime_error("no " + what + " in the file");
    return at;
}

// The CRC of Ogg pages: highest bit first, starting from 0, with no final inversion. The page's
// own checksum field must be zero while this runs.
std::uint32_t oggChecksum(const std::string& page) {
    std::uint32_t crc = 0;
    for (const char byte : page) {
        crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

std::string claimingInOgg(std::string file, std::uint32_t frames) {
    constexpr std::size_t kGranuleAt = 6, kChecksumAt = 22, kSegmentCountAt = 26, kHeaderSize = 27;
    std::size_t page = 0, lastPage = 0, lastSize = 0;
    while (page + kHeaderSize <= file.size() && file.compare(page, 4, "OggS") == 0) {
        const std::size_t segments = static_cast<std::uint8_t>(file.at(page + kSegmentCountAt));
        // A page is its fixed header, a table with one byte per segment, and the segments whose
        // sizes that table lists. Two segments of 255 and 10 bytes make 27 + 2 + 265 = 294.
        std::size_t size = kHeaderSize + segments;
        for (std::size_t segment = 0; segment < segments; ++segment)
            size += static_cast<std::uint8_t>(file.at(page + kHeaderSize + segment));
        lastPage = page;
        lastSize = size;
        page += size;
    }
    putLittleEndian(file, lastPage + kGranuleAt, frames, 8);
    // The order matters: the new position must be in place and the old checksum zeroed before the
    // sum is taken, or readers would reject the page as corrupt.
    putLittleEndian(file, lastPage + kChecksumAt, 0, 4);
    putLittleEndian(file, lastPage + kChecksumAt, oggChecksum(file.substr(lastPage, lastSize)), 4);
    return file;
}

}  // namespace

bool encodeFile(const std::string& wavPath, const std::string& format, const std::string& path) {
    const std::string source = "sox -V1 '" + wavPath + "' ";
    // lame reads the WAV that sox pipes to it. For the other formats sox goes by the extension of
    // `path`, which therefore has to match `format`.
    const std::string command = format == "mp3"   ? source + "-b 16 -t wav - | lame --quiet - '" + path + "'"
                                : format == "ogg" ? source + "'" + path + "'"
                                                  : source + "-b 16 '" + path + "'";
    return runCommand(command).status == 0;
}

std::string claimingFrames(std::string file, const std::string& format, std::uint32_t frames) {
    if (format == "wav") {
        // Counted from the chunk's name: 4 bytes of name, 4 of size, then 12 into its content.
        constexpr std::size_t kBlockAlignInFormat = 20;
        const std::uint32_t frameBytes = littleEndian(file, find(file, "fmt ") + kBlockAlignInFormat, 2);
        // The data size is in bytes: 1000 frames of 16-bit stereo, at 4 bytes each, claim 4000.
        putLittleEndian(file, find(file, "data") + 4, std::uint64_t{frames} * frameBytes, 4);
    } else if (format == "flac") {
        // The 36 bits after the rate, channels and sample size of the stream's first block.
        constexpr std::size_t kTotalFramesAt = 21;
        // This byte is shared: its upper half belongs to the sample size and is kept, while its
        // lower half, the top 4 bits of the count, is cleared because `frames` has only 32.
        file.at(kTotalFramesAt) = static_cast<char>(file.at(kTotalFramesAt) & 0xf0);
        putBigEndian(file, kTotalFramesAt + 1, frames, 4);
    } else if (format == "ogg") {
        return claimingInOgg(std::move(file), frames);
    } else if (format == "mp3") {
        const std::size_t tag =
            file.find("Xing") != std::string::npos ? find(file, "Xing") : find(file, "Info");
        constexpr std::uint32_t kHasFrameCount = 1;
        // The tag's flags are the four bytes after its name, and their lowest bit says that a
        // frame count follows. Without it, offset 8 would hold something else.
        if (!(file.at(tag + 7) & kHasFrameCount)) throw std::runtime_error("the tag counts no frames");
        // The tag counts MP3 frames, so the claim rounds up to whole blocks: 3000 becomes 3
        // blocks, or 3456 samples.
        putBigEndian(file, tag + 8, (frames + kMp3FramesPerBlock - 1) / kMp3FramesPerBlock, 4);
    } else {
        throw std::invalid_argument("no way to make a " + format + " file lie");
    }
    return file;
}

}  // namespace support
