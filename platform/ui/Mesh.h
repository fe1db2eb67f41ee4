#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Canvas.h"

namespace ui {

/// A box with elliptical corners, of which an ellipse is the roundest.
struct Outline {
    engine::Rect box;
    /// Clockwise from the top left.
    std::array<engine::Vec2, 4> radii;
    /// Pieces to each straight side; more than one for a fill that is not linear along it.
    int sidePieces = 1;

    static Outline rounded(const engine::Rect& box, const std::array<float, 4>& radii);
    static Outline ellipse(const engine::Rect& box);
};

/// A stretch from an outline inwards.
struct Band {
    float outer = 0;
    /// Without one the band is filled to the centre.
    std::optional<float> inner;
    /// How far an edge fades to each side; with 0 it is as sharp as smoothing allows.
    float blur = 0;
};

/// Triangles in an object's own coordinates.
class Mesh {
public:
    /// Gives the vertex at a point, where the shape covers `opacity` of a pixel.
    using Painter = std::function<engine::Vertex(engine::Vec2 point, float opacity)>;

    void addQuad(const engine::Rect& area, const engine::Rect& uv, engine::Color color);
    void addBand(const Outline& outline, const Band& band, float pixelScale, const Painter& paint);
    void append(const Mesh& other);
    /// Keeps what lies on the side of the line through `point` that `normal` points to.
    void cut(engine::Vec2 point, engine::Vec2 normal);
    void draw(const Canvas& canvas, engine::Texture* texture = nullptr) const;

private:
    int getVertexCount() const { return static_cast<int>(_vertices.size()); }
    /// Closes the convex polygon made of the vertices from `first` on.
    void closePolygon(int first);

    std::vector<engine::Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace ui
