/*
 * Holds a picture from its decoded pixels to the SDL texture drawn from them. Unless coverage is
 * unknown, construction records each pixel's opacity and visibility as bits, because the first
 * upload gives the pixels away and later questions must be answered without them. The answers are
 * cached by pixel bounds. Loading goes through a table of weak references, so a texture lives only
 * as long as somebody holds it.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Premultiply.h"

namespace engine {

namespace {
constexpr int kBitsPerWord = 64;
}  // namespace

// The size is read before the image is moved from, as the members are declared in that order. Rows
// round up to whole words: 100 pixels take (100 + 63) / 64 = 2 words.
Texture::Texture(Image image, Coverage coverage)
    : _width(image.width()),
      _height(image.height()),
      _image(std::move(image)),
      _wordsPerRow((_width + kBitsPerWord - 1) / kBitsPerWord) {
    if (coverage == Coverage::Unknown) return;
    _opaque.resize(static_cast<size_t>(_wordsPerRow) * _height);
    _visible.resize(_opaque.size());
    for (int y = 0; y < _height; ++y) {
        const size_t row = static_cast<size_t>(y) * _wordsPerRow;
        for (int x = 0; x < _width; ++x) {
            // Pixel 70 of a row, for example, is bit 6 of the row's word 1.
            const uint64_t bit = uint64_t{1} << (x % kBitsPerWord);
            const uint8_t alpha = _image.at(x, y).a;
            if (alpha == SDL_ALPHA_OPAQUE) _opaque[row + x / kBitsPerWord] |= bit;
            if (alpha != SDL_ALPHA_TRANSPARENT) _visible[row + x / kBitsPerWord] |= bit;
        }
    }
}

bool Texture::test(const std::vector<uint64_t>& bits, int x, int y) const {
    return (bits[static_cast<size_t>(y) * _wordsPerRow + x / kBitsPerWord] >> (x % kBitsPerWord)) & 1;
}

// Fractional edges grow outwards: x from 2.5 to 5.5 becomes 2 to 6. The reference returned stays
// valid for the texture's life, since map entries do not move and none is removed.
const Rect& Texture::getVisiblePart(const Rect& region) {
    const int left = std::clamp(static_cast<int>(std::floor(region.x)), 0, _width);
    const int top = std::clamp(static_cast<int>(std::floor(region.y)), 0, _height);
    const int right = std::clamp(static_cast<int>(std::ceil(region.maxX())), left, _width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(region.maxY())), top, _height);
    const auto [entry, isNew] = _visibleParts.try_emplace({left, top, right, bottom});
    if (isNew) entry->second = findVisible(left, top, right, bottom);
    return entry->second;
}

Rect Texture::findVisible(int left, int top, int right, int bottom) const {
    if (_visible.empty() && left < right && top < bottom) {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                static_cast<float>(bottom - top)};
    }
    // The bounds start inside out, so they stay that way when no pixel is visible, and the result
    // is then empty.
    int minX = right, minY = bottom, maxX = left, maxY = top;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!test(_visible, x, y)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + 1);
            minY = std::min(minY, y);
            maxY = y + 1;
        }
    }
    if (minX >= maxX) return {};
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
            static_cast<float>(maxY - minY)};
}

bool Texture::isOpaque(int left, int top, int right, int bottom) const {
    // Parts that change at every frame, as a picture is revealed, must not fill the memory.
    constexpr size_t kMostKept = 1024;
    if (_opaque.empty()) return false;
    // The time of the scan is spent only on bounds not yet in the map.
    const auto [kept, isNew] = _opaqueParts.try_emplace({left, top, right, bottom});
    if (isNew) kept->second = checkOpaque(left, top, right, bottom);
    if (_opaqueParts.size() > kMostKept) {
        // Clearing the map destroys the entry, so the answer is copied first.
        const bool opaque = kept->second;
        _opaqueParts.clear();
        return opaque;
    }
    return kept->second;
}

bool Texture::checkOpaque(int left, int top, int right, int bottom) const {
    if (_width == 0 || _height == 0 || _opaque.empty()) return false;
    // At least one pixel is left to test: a footprint from -1 to 0 becomes 0 to 1, the edge that
    // filtering would repeat.
    left = std::clamp(left, 0, _width - 1);
    top = std::clamp(top, 0, _height - 1);
    right = std::clamp(right, left + 1, _width);
    bottom = std::clamp(bottom, top + 1, _height);
    const int first = left / kBitsPerWord, last = (right - 1) / kBitsPerWord;
    const auto bitsFrom = [](int bit) { return ~uint64_t{0} << bit; };
    // Whole words are compared at once, with the ends masked. For pixels 60 to 69, the first mask
    // keeps bits 60 to 63 of word 0 and the last keeps bits 0 to 5 of word 1. When both ends fall
    // in one word, both masks apply.
    const uint64_t firstMask = bitsFrom(left % kBitsPerWord);
    const uint64_t lastMask = ~uint64_t{0} >> (kBitsPerWord - 1 - (right - 1) % kBitsPerWord);
    for (int y = top; y < bottom; ++y) {
        const uint64_t* row = &_opaque[static_cast<size_t>(y) * _wordsPerRow];
        for (int word = first; word <= last; ++word) {
            uint64_t wanted = ~uint64_t{0};
            if (word == first) wanted &= firstMask;
            if (word == last) wanted &= lastMask;
            if ((row[word] & wanted) != wanted) return false;
        }
    }
    return true;
}

Texture::~Texture() {
    if (_uploaded) SDL_DestroyTexture(_uploaded);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    // By content as well: a download may replace the file under the same name.
    using Key = std::pair<std::string, size_t>;
    static auto& loaded = *new std::map<Key, std::weak_ptr<Texture>>;
    std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });

    const auto bytes = FileUtils::shared().readFile(path);
    if (!bytes) return nullptr;
    const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A file that fails to decode leaves an empty reference here, which the next load sweeps out
    // as expired.
    auto& entry = loaded[{path, std::hash<std::string_view>()(content)}];
    if (auto texture = entry.lock()) return texture;

    auto image = Image::decode(*bytes);
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(*image));
    entry = texture;
    return texture;
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer) {
    if (_image.pixels().empty()) return _uploaded;

    // Taken out first, so the pixels are freed on return and later calls go straight to the stored
    // texture, or to null if its creation failed.
    Image image = std::exchange(_image, {});
    _uploaded =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_uploaded) return nullptr;
    for (Color& pixel : image.pixels()) {
        // Premultiplying would leave an opaque pixel as it is.
        if (pixel.a != SDL_ALPHA_OPAQUE) pixel = premultiply(pixel);
    }
    SDL_UpdateTexture(_uploaded, nullptr, image.pixels().data(), _width * static_cast<int>(sizeof(Color)));
    SDL_SetTextureBlendMode(_uploaded, premultipliedBlendMode());
    SDL_SetTextureScaleMode(_uploaded, SDL_ScaleModeLinear);
    return _uploaded;
}

}  // namespace engine
