#pragma once

#include <array>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "ui/Types.h"

namespace ui {

/// What an object draws on: the renderer, seen from the object's box and through its parents' tints.
struct Canvas {
    engine::Renderer& renderer;
    engine::Transform transform;
    /// Red, green, blue and alpha, from 0 to 1.
    std::array<float, 4> tint{1, 1, 1, 1};

    engine::Color shade(engine::Color color, float opacity = 1) const;
    Canvas tinted(engine::Color color) const;
    /// Screen pixels to a unit of the box.
    float getPixelScale() const;
    /// Whether any of `area` would be seen.
    bool shows(const engine::Rect& area) const;
};

/// A part of a texture, in its pixels.
struct Picture {
    std::shared_ptr<engine::Texture> texture;
    engine::Rect region;
    float density = 1;
    Margin slice;

    engine::Size getSize() const { return {region.width / density, region.height / density}; }
};

/// Where `content` lies in a box of size `box`.
engine::Rect fitInto(engine::Size content, engine::Size box, Fit fit);

/// How far into the free space aligned content lies, from 0 to 1.
float alignShare(Align align);

}  // namespace ui
