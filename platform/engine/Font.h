#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Image.h"

namespace engine {

/// A typeface that shapes and rasterises single lines of UTF-8. Characters that it lacks are taken
/// from the system's fonts. Engine thread only.
class Font {
public:
    /// From the app package or from disk, and kept for the process; null when the file is no font.
    static Font* load(const std::string& path);
    ~Font();

    /// Measures are proportional to `size`, the em, and in its unit.
    float measure(std::string_view line, float size);
    /// From the top of a line to its baseline.
    float ascent(float size) const;
    float lineHeight(float size) const;

    /// The line in white on transparent, with an em of `pixelSize`: about `measure` wide, `lineHeight`
    /// high, its baseline at `ascent` rounded up. Sharpest when drawn pixel for pixel. Cut off at
    /// `Image::kMaxSide`.
    Image render(std::string_view line, float pixelSize);

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    std::unique_ptr<Face> _face;
};

}  // namespace engine
