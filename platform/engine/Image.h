#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

/// Pixels in memory, row by row from the top. Needs no window, and any thread may use one.
class Image {
public:
    /// No side may be longer: every GPU takes it, and a lying header cannot claim the memory.
    static constexpr int kMaxSide = 4096;

    Image() = default;
    /// Transparent.
    Image(int width, int height);
    /// PNG or JPEG; nothing when it is neither, or damaged, or too large.
    static std::optional<Image> decode(std::span<const uint8_t> bytes);
    /// From disk or the app package.
    static std::optional<Image> load(const std::string& path);
    bool savePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    Color& at(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    Color at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    std::span<Color> pixels() { return _pixels; }
    std::span<const Color> pixels() const { return _pixels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color> _pixels;
};

}  // namespace engine
