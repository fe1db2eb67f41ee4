#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A picture to draw with, sampled bilinearly. It moves to the GPU when it is first drawn, so making
/// one needs no window; once drawn it must be destroyed on the engine thread.
class Texture {
public:
    /// Whether the texture works out, as it is made, which of its pixels are opaque and which show at all, so
    /// that drawing can skip blending and wholly transparent margins. That pays for pictures that are drawn
    /// often, not for those made again whenever they change, such as a text's.
    enum class Coverage { Measured, Unknown };

    explicit Texture(Image image, Coverage coverage = Coverage::Measured);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Null when the file is missing or no picture. Those who hold the same unchanged file share one
    /// texture. Engine thread only.
    static std::shared_ptr<Texture> load(const std::string& path);

    /// In pixels.
    int width() const { return _width; }
    int height() const { return _height; }

    /// Whether every pixel from `left`, `top` up to but not including `right`, `bottom` is fully
    /// opaque. What lies outside the texture counts as its nearest edge, as filtering sees it. The same
    /// parts are asked about at every frame, and the answers are kept. Always false when the coverage is
    /// unknown. Engine thread only.
    bool isOpaque(int left, int top, int right, int bottom) const;

    /// Around every pixel of the part `region` that is not wholly transparent, in whole pixels; empty when
    /// there is none, and all of the part when the coverage is unknown. Worked out once for each part.
    /// Engine thread only.
    const Rect& getVisiblePart(const Rect& region);

private:
    friend class Renderer;
    SDL_Texture* upload(SDL_Renderer* renderer);
    bool test(const std::vector<uint64_t>& bits, int x, int y) const;
    bool checkOpaque(int left, int top, int right, int bottom) const;
    Rect findVisible(int left, int top, int right, int bottom) const;

    int _width;
    int _height;
    Image _image;
    SDL_Texture* _uploaded = nullptr;
    /// One bit a pixel, row by row, each row a whole number of words; kept once the pixels are gone. A
    /// pixel is visible unless it is wholly transparent. Both empty when the coverage is unknown.
    std::vector<uint64_t> _opaque;
    std::vector<uint64_t> _visible;
    int _wordsPerRow = 0;
    std::map<std::array<int, 4>, Rect> _visibleParts;
    mutable std::map<std::array<int, 4>, bool> _opaqueParts;
};

}  // namespace engine
