/*
 * Shows a picture or an icon glyph and cuts it down to a revealed share. A change of source
 * settles the glyph first and the picture second, and layout, touch and drawing all rest on which
 * of the two is there. Drawing a picture builds one mesh, as nine slices, a rounded outline or a
 * trimmed quad, then applies the reveal and sends the mesh out with the texture. A glyph goes its
 * own way through its lettering, without slices, corners or reveal.
 */
#include "ui/Image.h"

#include <numbers>

#include "engine/Texture.h"
#include "ui/Description.h"
#include "ui/Field.h"
#include "ui/Lettering.h"
#include "ui/Mesh.h"
#include "ui/Package.h"

namespace ui {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr float kGlyphSize = 32;

/// From a point of `area`, which the picture covers, to the texture.
Vec2 toTexture(const Picture& picture, const Rect& area, Vec2 point) {
    const Rect& region = picture.region;
    // The region is in pixels of the whole texture, and the last division brings it to the range 0
    // to 1. For a region 50 wide at x = 100 in a texture 200 wide, the middle of the area gives
    // (100 + 25) / 200 = 0.625.
    return {(region.x + (point.x - area.x) / area.width * region.width) / picture.texture->width(),
            (region.y + (point.y - area.y) / area.height * region.height) / picture.texture->height()};
}

// `part` is measured in the space of `area`, `target` in that of the mesh, so a slice can be taken
// at one size and drawn at another.
void addPart(Mesh& mesh, const Picture& picture, const Rect& area, const Rect& part, const Rect& target,
             engine::Color color) {
    const Vec2 from = toTexture(picture, area, part.origin());
    const Vec2 to = toTexture(picture, area, {part.maxX(), part.maxY()});
    mesh.addQuad(target, {from.x, from.y, to.x - from.x, to.y - from.y}, color);
}

void addSlices(Mesh& mesh, const Picture& picture, const Rect& target, engine::Color color) {
    const Margin& slice = picture.slice;
    const auto cuts = [](float start, float length, float before, float after) {
        // In a box too small for them the corners shrink.
        const float scale = std::min(1.0f, length / std::max(1.0f, before + after));
        // Borders of 20 and 40 in a length of 30 are scaled by 0.5, so the cuts are 0, 10, 10 and
        // 30: the corners meet and the middle slice is empty.
        return std::array{start, start + before * scale, start + length - after * scale, start + length};
    };
    // The texture is cut at the picture's own size and the target at the box's, both with the same
    // borders. That keeps the corners unstretched while the edges and the middle take up the
    // difference.
    const Rect whole{0, 0, picture.getSize().width, picture.getSize().height};
    const auto us = cuts(0, whole.width, slice.left, slice.right),
               vs = cuts(0, whole.height, slice.top, slice.bottom);
    const auto xs = cuts(target.x, target.width, slice.left, slice.right);
    const auto ys = cuts(target.y, target.height, slice.top, slice.bottom);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& across, const auto& down) {
                return Rect{across[column], down[row], across[column + 1] - across[column],
                            down[row + 1] - down[row]};
            };
            addPart(mesh, picture, whole, cell(us, vs), cell(xs, ys), color);
        }
    }
}

/// Only the part of the picture that is not wholly transparent, which a skin's art often is far around.
void addShownPart(Mesh& mesh, const Picture& picture, const Rect& area, const Rect& seen,
                  engine::Color color) {
    const Rect& region = picture.region;
    const Rect visible = picture.texture->getVisiblePart(region);
    if (visible.isEmpty()) return;
    // Filtering reads half a pixel beyond the last that shows.
    const Rect texels =
        Rect{visible.x - 1, visible.y - 1, visible.width + 2, visible.height + 2}.intersection(region);
    const Rect shown{area.x + (texels.x - region.x) / region.width * area.width,
                     area.y + (texels.y - region.y) / region.height * area.height,
                     texels.width / region.width * area.width, texels.height / region.height * area.height};
    // Part and target are the same rectangle because the picture is only trimmed here, not moved
    // or scaled again.
    addPart(mesh, picture, area, shown.intersection(seen), shown.intersection(seen), color);
}

/// Keeps the part that a hand sweeps from twelve o'clock; `turn` is 1 for clockwise and -1 against it.
void sweep(Mesh& mesh, Vec2 center, float amount, float turn) {
    const float angle = 2 * std::numbers::pi_v<float> * amount;
    // Points from the hand back to where it has been. At a clockwise quarter turn the hand is at
    // three o'clock and this is (0, -1), upwards, so the right half is cut down to its top
    // quarter.
    const Vec2 behindHand{-turn * std::cos(angle), -std::sin(angle)};
    // Copied before the first cut, which throws the other half away. A sweep beyond a half is not
    // convex, so no row of cuts on one mesh can give it; it is joined from a full half and a cut
    // one.
    Mesh secondHalf = mesh;
    mesh.cut(center, {turn, 0});
    if (amount <= 0.5f) return mesh.cut(center, behindHand);
    secondHalf.cut(center, {-turn, 0});
    secondHalf.cut(center, behindHand);
    mesh.append(secondHalf);
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

void Image::access(Property property, Field& field) {
    switch (property) {
        case Property::Source: return field(_source);
        case Property::Fit: return field(_fit);
        case Property::Radius: return field(_radii);
        case Property::Reveal: return field(_reveal);
        case Property::Amount: return field(_amount);
        default: return Object::access(property, field);
    }
}

void Image::onPropertyChanged(Property property) {
    if (property != Property::Source) return Object::onPropertyChanged(property);
    engine::Font* icons = _source.starts_with(kIconPrefix) ? findIconFont() : nullptr;
    // Made before setPicture(), whose relayout depends on the glyph through hasPicture() and the
    // natural size.
    _glyph = icons ? std::make_unique<Lettering>(*icons, _source.substr(kIconPrefix.size())) : nullptr;
    setPicture(Package::findPicture(_source, getPackage()));
}

void Image::setPicture(std::optional<Picture> picture) {
    _picture = picture ? std::make_unique<Picture>(std::move(*picture)) : nullptr;
    relayout();
    requestRedraw();
}

Size Image::getNaturalSize(std::optional<float> width, std::optional<float> height) {
    if (!hasPicture()) return {};
    const Size size = _picture ? _picture->getSize() : Size{kGlyphSize, kGlyphSize};
    // A given width wins over a given height, and the other side follows in proportion: 200 by 100
    // with only a height of 50 becomes 100 by 50.
    const float scale = width ? *width / size.width : height ? *height / size.height : 1;
    return {size.width * scale, size.height * scale};
}

Object* Image::findTouched(Vec2 point) {
    return hasPicture() ? Object::findTouched(point) : nullptr;
}

void Image::applyReveal(Mesh& mesh) const {
    if (_reveal == Reveal::None || _amount >= 1) return;
    // The negated test also catches an amount that is not a number.
    if (!(_amount > 0)) {
        mesh = {};
        return;
    }
    const Vec2 size{getWidth(), getHeight()};
    switch (_reveal) {
        // The normal points to the side that stays. At 0.25 in a box 200 wide, Right cuts at x =
        // 50 and keeps what is left of it, while Left cuts at 150 and keeps what is right of it.
        case Reveal::Right: return mesh.cut(size * _amount, {-1, 0});
        case Reveal::Down: return mesh.cut(size * _amount, {0, -1});
        case Reveal::Left: return mesh.cut(size * (1 - _amount), {1, 0});
        case Reveal::Up: return mesh.cut(size * (1 - _amount), {0, 1});
        default: return sweep(mesh, size * 0.5f, _amount, _reveal == Reveal::Clockwise ? 1 : -1);
    }
}

void Image::drawGlyph(const Canvas& canvas) {
    const float size = std::min(getWidth(), getHeight());
    _glyph->draw(canvas, {(getWidth() - _glyph->getWidth(size)) / 2, getHeight() / 2}, size, getColor());
}

void Image::draw(const Canvas& canvas) {
    if (_glyph) return drawGlyph(canvas);
    if (!_picture) return;
    const Rect area = fitInto(_picture->getSize(), getSize(), _fit);
    // Only without a fit may the picture reach beyond the box of the object.
    const Rect seen = _fit == Fit::None ? area : area.intersection({0, 0, getWidth(), getHeight()});
    if (!canvas.shows(seen)) return;

    Mesh mesh;
    if (_picture->slice != Margin{} && _fit == Fit::Stretch) {
        addSlices(mesh, *_picture, area, canvas.shade(getColor()));
    } else if (std::ranges::max(_radii) > 0) {
        mesh.addBand(Outline::rounded(seen, _radii), {}, canvas.getPixelScale(),
                     [&](Vec2 point, float opacity) {
                         // The soft edge puts points up to half a pixel outside the outline; they
                         // take the border of the picture instead of what lies next to it in the
                         // texture.
                         const Vec2 inside{std::clamp(point.x, area.x, area.maxX()),
                                           std::clamp(point.y, area.y, area.maxY())};
                         return engine::Vertex{point, canvas.shade(getColor(), opacity),
                                               toTexture(*_picture, area, inside)};
                     });
    } else {
        addShownPart(mesh, *_picture, area, seen, canvas.shade(getColor()));
    }
    // Comes last, so that one cut serves all three kinds of mesh; colours and texture coordinates
    // are interpolated at the new edges.
    applyReveal(mesh);
    mesh.draw(canvas, _picture->texture.get());
}

}  // namespace ui
