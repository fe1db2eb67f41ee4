#include "ui/Shape.h"

#include <numbers>

#include "ui/Field.h"
#include "ui/Mesh.h"

namespace ui {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kRadialSidePieces = 12;

Color blend(Color from, Color to, float share) {
    // A fade to nothing keeps its hue all the way.
    if (from.a == 0) from = {to.r, to.g, to.b, 0};
    if (to.a == 0) to = {from.r, from.g, from.b, 0};
    const auto level = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * share + 0.5f); };
    return {level(from.r, to.r), level(from.g, to.g), level(from.b, to.b), level(from.a, to.a)};
}

}  // namespace

bool Shape::init(Form form) {
    _form = form;
    return true;
}

void Shape::access(Property property, Field& field) {
    switch (property) {
        case Property::Color2: return field(_endColor, getColor());
        case Property::Gradient: return field(_gradient);
        case Property::Stroke: return field(_stroke);
        case Property::StrokeColor: return field(_strokeColor);
        case Property::Thickness: return field(_thickness);
        case Property::Blur: return field(_blur);
        default: return Image::access(property, field);
    }
}

Object* Shape::findTouched(Vec2 point) {
    // A shadow or a glow is not there to be touched.
    if (_blur > 0) return nullptr;
    const bool isOutside = _form == Form::Ellipse &&
                           std::hypot(point.x / getWidth() - 0.5f, point.y / getHeight() - 0.5f) > 0.5f;
    return isOutside ? nullptr : Object::findTouched(point);
}

Color Shape::getFillAt(Vec2 point) const {
    if (!_endColor) return getColor();
    const Vec2 share{point.x / getWidth(), point.y / getHeight()};
    float progress = _gradient == Gradient::Horizontal ? share.x : share.y;
    if (_gradient == Gradient::Radial) {
        // It ends at the rim of an ellipse, and at the corners of a rectangle.
        progress = share.distance({0.5f, 0.5f}) * (_form == Form::Ellipse ? 2 : std::numbers::sqrt2_v<float>);
    }
    return blend(getColor(), *_endColor, std::clamp(progress, 0.0f, 1.0f));
}

void Shape::draw(const Canvas& canvas) {
    const engine::Rect box{0, 0, getWidth(), getHeight()};
    const float reach = std::max(0.0f, _blur);
    if (box.isEmpty() || !canvas.shows({-reach, -reach, box.width + 2 * reach, box.height + 2 * reach}))
        return;
    // Blurring rounds corners off; a sharper one would show as a crease.
    auto radii = _radii;
    for (float& radius : radii) radius = std::max(radius, reach);
    Outline outline = _form == Form::Ellipse ? Outline::ellipse(box) : Outline::rounded(box, radii);
    if (_form == Form::Rect && _endColor && _gradient == Gradient::Radial)
        outline.sidePieces = kRadialSidePieces;

    Mesh mesh;
    const bool isStroked = _stroke > 0 && _strokeColor.a > 0;
    if (getColor().a > 0 || _endColor) {
        // Under an opaque stroke the fill ends early, or it would show through the stroke's smoothed edge.
        const float start = isStroked && _strokeColor.a == 255 ? _stroke / 2 : 0;
        const Band fill{start, _thickness > 0 ? std::optional(_thickness) : std::nullopt, _blur};
        mesh.addBand(outline, fill, canvas.getPixelScale(), [&](Vec2 point, float opacity) {
            return engine::Vertex{point, canvas.shade(getFillAt(point), opacity), {}};
        });
    }
    if (isStroked) {
        mesh.addBand(outline, {0, _stroke, _blur}, canvas.getPixelScale(), [&](Vec2 point, float opacity) {
            return engine::Vertex{point, canvas.shade(_strokeColor, opacity), {}};
        });
    }
    applyReveal(mesh);
    mesh.draw(canvas);
}

}  // namespace ui
