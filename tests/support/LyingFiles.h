#pragma once

#include <cstdint>
#include <string>

namespace support {

/// Encodes a WAV file as `format` (wav, aiff, flac, ogg or mp3) with outside encoders; false when they fail.
bool encodeFile(const std::string& wavPath, const std::string& format, const std::string& path);

/// The bytes of an encoded wav, flac, ogg or mp3 file, changed to claim `frames` frames, as a forged or
/// damaged file does: in its header, or for Ogg Vorbis in the position of its last page. The samples
/// stay as they are.
std::string claimingFrames(std::string file, const std::string& format, std::uint32_t frames);

}  // namespace support
