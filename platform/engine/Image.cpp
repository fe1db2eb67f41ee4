/*
 * Decodes PNG and JPEG bytes into RGBA pixels and writes PNG files, through SDL_image. `decode`
 * first reads the size that the header claims, and turns away what is unrecognised or too large
 * before SDL_image sees it. `load` adds only the reading of the file.
 */
#include "engine/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/FileUtils.h"

namespace engine {
namespace {

using Bytes = std::span<const uint8_t>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The bytes 01 2C give 0x01 << 8 | 0x2C, which is 300. More than four bytes would push the first
// ones out.
uint32_t bigEndian(Bytes bytes) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

/// The longer side that a PNG header claims; 0 when it is none.
uint32_t claimedPngSide(Bytes bytes) {
    constexpr size_t kWidthOffset = 16;
    // The length is tested first, so that neither the comparison nor the two four-byte reads pass
    // the end.
    if (bytes.size() < kWidthOffset + 8 ||
        std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", kWidthOffset))
        return 0;
    return std::max(bigEndian(bytes.subspan(kWidthOffset, 4)), bigEndian(bytes.subspan(kWidthOffset + 4, 4)));
}

/// The same for a JPEG, whose size is in its start-of-frame segment.
uint32_t claimedJpegSide(Bytes bytes) {
    constexpr size_t kFrameHeaderSize = 9;
    if (bytes.size() < 2 || bigEndian(bytes.first(2)) != 0xFFD8) return 0;
    // Walks from segment to segment. The length after a marker counts itself but not the marker's
    // two bytes, so a length of 16 moves `at` by 18; even a length of 0 moves it by 2, so the walk
    // ends. The bound keeps the reads in the loop inside the data.
    for (size_t at = 2; at + kFrameHeaderSize <= bytes.size() && bytes[at] == 0xFF;
         at += 2 + bigEndian(bytes.subspan(at + 2, 2))) {
        const uint8_t marker = bytes[at + 1];
        // Passes over segments other than baseline, extended and progressive frame headers;
        // `continue` still takes the step to the next one.
        if (marker < 0xC0 || marker > 0xC2) continue;
        return std::max(bigEndian(bytes.subspan(at + 5, 2)), bigEndian(bytes.subspan(at + 7, 2)));
    }
    return 0;
}

/// SDL_image sets its codecs up on first use, which two threads must not do at once.
void prepareCodecs() {
    [[maybe_unused]] static const int codecs = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

}  // namespace

Image::Image(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

std::optional<Image> Image::decode(Bytes bytes) {
    const uint32_t pngSide = claimedPngSide(bytes);
    const uint32_t side = pngSide ? pngSide : claimedJpegSide(bytes);
    if (side == 0 || side > kMaxSide) return std::nullopt;

    prepareCodecs();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(IMG_LoadTyped_RW(source, SDL_TRUE, pngSide ? "PNG" : "JPG"), SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return std::nullopt;

    Image image(surface->w, surface->h);
    for (int y = 0; y < image._height; ++y) {
        // SDL may pad a row, so `pitch` and not the width leads to the next one, and rows are
        // copied singly.
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        std::copy_n(reinterpret_cast<const Color*>(row), image._width, &image.at(0, y));
    }
    return image;
}

std::optional<Image> Image::load(const std::string& path) {
    const auto bytes = FileUtils::shared().readFile(path);
    return bytes ? decode(*bytes) : std::nullopt;
}

bool Image::savePng(const std::string& path) const {
    if (_pixels.empty()) return false;
    prepareCodecs();
    // The surface borrows the pixels without copying them, so it must not outlive this image.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(_pixels.data()), _width, _height, 32,
                                           _width * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
