/*
 * Finds fonts by name and draws single lines of text from textures. Lookups share one table that
 * remembers misses as well, and fall back to the default font and then to another known one. On
 * each draw a line works out its size in pixels, lets prepare() render a texture or keep the old
 * one, and places that on the baseline.
 */
#include "ui/Lettering.h"

#include <algorithm>
#include <map>

#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Texture.h"
#include "ui/Text.h"

namespace ui {
namespace {

constexpr char kDefaultFont[] = "default";
constexpr char kIconFont[] = "icons";
constexpr float kLargestPixelSize = 512;
/// Fonts are rendered in steps of a quarter pixel.
constexpr float kSizeSteps = 4;

/// Null for a name whose file is missing, so that it is looked for only once.
std::map<std::string, engine::Font*>& knownFonts() {
    // Never freed, so the table can still be used while other static objects are destroyed at
    // exit.
    static auto& fonts = *new std::map<std::string, engine::Font*>;
    return fonts;
}

engine::Font* findNamedFont(const std::string& name) {
    const auto [entry, isNew] = knownFonts().try_emplace(name);
    if (isNew) entry->second = engine::Font::load("fonts/" + name + ".ttf");
    return entry->second;
}

}  // namespace

void registerFont(const std::string& name, const std::string& file) {
    // Also replaces a null entry that an earlier failed lookup has left.
    knownFonts()[name] = engine::Font::load(file);
}

engine::Font* findFont(const std::string& name) {
    if (engine::Font* font = findNamedFont(name)) return font;
    if (engine::Font* font = findNamedFont(kDefaultFont)) return font;
    for (const auto& [knownName, font] : knownFonts()) {
        // The table is sorted by name, so the first loaded font in that order is taken. Icons are
        // passed over, as they could not show a text.
        if (font && knownName != kIconFont) return font;
    }
    return nullptr;
}

engine::Font* findIconFont() {
    return findNamedFont(kIconFont);
}

// The width is measured from the member, so `_text` must stay declared before `_widthInEms`.
Lettering::Lettering(engine::Font& font, std::string text)
    : _font(&font), _text(std::move(text)), _widthInEms(font.measure(_text, 1)) {}

void Lettering::prepare(float pixelSize) {
    // While the scale is animated the old texture is stretched; one more frame renders it sharp at rest.
    constexpr float kMostStretch = 1.5f;
    const bool isChanging = std::exchange(_lastSize, pixelSize) != pixelSize;
    if (pixelSize == _renderedSize) return;
    // A texture rendered at 20 is stretched for a change to 28, but a change to 32 renders at
    // once, being beyond 30. The first call renders at once too, since `_renderedSize` is 0.
    if (isChanging && pixelSize < _renderedSize * kMostStretch && pixelSize * kMostStretch > _renderedSize) {
        engine::Director::shared().requestRedraw();
        return;
    }
    _texture = std::make_shared<engine::Texture>(_font->render(_text, pixelSize),
                                                 engine::Texture::Coverage::Unknown);
    _renderedSize = pixelSize;
}

void Lettering::draw(const Canvas& canvas, engine::Vec2 anchor, float fontSize, engine::Color color) {
    const float height = _font->lineHeight(fontSize);
    if (!canvas.shows({anchor.x, anchor.y - height / 2, getWidth(fontSize), height})) return;
    const float exactSize = fontSize * canvas.getPixelScale();
    const float longestFit = engine::Image::kMaxSide / _widthInEms;
    // A size of 13.6 becomes 54 quarter steps, or 13.5, so tiny changes of scale reuse the
    // texture.
    const float pixelSize =
        std::round(std::min({exactSize, kLargestPixelSize, longestFit}) * kSizeSteps) / kSizeSteps;
    if (pixelSize < 1) return;
    prepare(pixelSize);

    const bool isExact = std::abs(exactSize - _renderedSize) <= 1 / kSizeSteps;
    // Near enough to the wanted size, one pixel of the texture covers exactly one of the screen
    // and letters stay sharp; otherwise the texture is scaled.
    const float unitsPerPixel = isExact ? 1 / canvas.getPixelScale() : fontSize / _renderedSize;
    const float baseline = anchor.y - height / 2 + _font->ascent(fontSize);
    const engine::Rect source{0, 0, static_cast<float>(_texture->width()),
                              static_cast<float>(_texture->height())};
    const engine::Rect target{anchor.x, baseline - std::ceil(_font->ascent(_renderedSize)) * unitsPerPixel,
                              source.width * unitsPerPixel, source.height * unitsPerPixel};
    if (source.isEmpty()) return;

    engine::Transform transform = canvas.transform;
    if (isExact && transform.b == 0 && transform.c == 0) {
        const engine::Vec2 corner = transform.apply(target.origin());
        // The shift is measured after the transform, so it is applied in front of it.
        transform = engine::Transform::translation(canvas.renderer.snapToPixel(corner) - corner) * transform;
    }
    canvas.renderer.drawTexture(*_texture, source, target, transform, canvas.shade(color));
}

}  // namespace ui
