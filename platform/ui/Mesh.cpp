/*
 * Builds triangle meshes with soft edges, trims them and draws them. A band is traced as rings at
 * growing insets, all with the same number of points, and neighbouring rings are joined point by
 * point while the painter turns each place and opacity into a vertex. Cuts keep one side of a line
 * and can follow each other, and separate parts can be appended. Triangles are triples of indices
 * into shared vertices, so indices and vertices have to be added in step.
 */
#include "ui/Mesh.h"

#include <algorithm>
#include <numbers>

namespace ui {
namespace {

using engine::Vec2;
using engine::Vertex;

// Opacity runs in a straight line between two rings, so the curve of a blur needs several; a sharp
// edge is one straight ramp and takes a single step.
constexpr int kBlurRings = 6;

/// Enough to keep a quarter circle within about an eighth of a pixel.
int countCornerPieces(const Outline& outline, float blur, float pixelScale) {
    constexpr float kPiecesPerRootPixel = 1.6f, kMostPieces = 48;
    float radius = 0;
    for (const Vec2 corner : outline.radii) radius = std::max({radius, corner.x, corner.y});
    // Grows with the root of the radius: 25 pixels without blur give 5 * 1.6 = 8 pieces. With
    // neither radius nor blur it is 0, a square corner.
    const float pieces = std::ceil(std::sqrt((radius + blur) * pixelScale) * kPiecesPerRootPixel);
    return static_cast<int>(std::min(pieces, kMostPieces));
}

/// The outline moved inwards by `inset`, clockwise. The number of points does not depend on the inset.
std::vector<Vec2> trace(const Outline& outline, float inset, const std::vector<Vec2>& quarterCircle) {
    constexpr std::array<Vec2, 4> kCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    const Vec2 half{outline.box.width / 2 - inset, outline.box.height / 2 - inset};
    const auto cornerPoint = [&](size_t corner, Vec2 arc) {
        // Shrinks with the inset to keep the rings parallel. A radius of 8 is 5 at an inset of 3
        // and 0 from 8 on, where the points of the corner coincide but are still all traced.
        const Vec2 radius{std::max(0.0f, outline.radii[corner].x - inset),
                          std::max(0.0f, outline.radii[corner].y - inset)};
        // Every second corner is entered along the other axis.
        if (corner % 2) std::swap(arc.x, arc.y);
        return outline.box.center() + Vec2{kCorners[corner].x * (half.x - radius.x * (1 - arc.x)),
                                           kCorners[corner].y * (half.y - radius.y * (1 - arc.y))};
    };

    // Where two corners meet, as all four of an ellipse do, their shared point is traced once: a second
    // one would only add triangles that cover nothing. Such a side stays empty at every inset.
    std::array<bool, kCorners.size()> sideIsEmpty{};
    for (size_t corner = 0; corner < kCorners.size(); ++corner) {
        const size_t next = (corner + 1) % kCorners.size();
        const float length = corner % 2 ? outline.box.height - outline.radii[corner].y - outline.radii[next].y
                                        : outline.box.width - outline.radii[corner].x - outline.radii[next].x;
        // Measured without the inset, so that all rings leave out the same points. With a single
        // point for each corner nothing is shared, and leaving one out would lose the corner.
        sideIsEmpty[corner] = quarterCircle.size() > 1 && length <= 0;
    }

    std::vector<Vec2> points;
    points.reserve(kCorners.size() * (quarterCircle.size() + outline.sidePieces));
    for (size_t corner = 0; corner < kCorners.size(); ++corner) {
        const bool entersEmptySide = sideIsEmpty[(corner + kCorners.size() - 1) % kCorners.size()];
        for (size_t i = entersEmptySide ? 1 : 0; i < quarterCircle.size(); ++i)
            points.push_back(cornerPoint(corner, quarterCircle[i]));
        if (sideIsEmpty[corner]) continue;
        const Vec2 from = points.back(),
                   to = cornerPoint((corner + 1) % kCorners.size(), quarterCircle.front());
        // Adds only the points between the two corners, whose own points come from their arcs: 4
        // pieces add 3.
        for (int i = 1; i < outline.sidePieces; ++i) {
            points.push_back(from + (to - from) * (static_cast<float>(i) / outline.sidePieces));
        }
    }
    return points;
}

std::vector<Vec2> makeQuarterCircle(int pieces) {
    // With this point the radius drops out of the formula, and the corner of the box itself is
    // traced.
    if (pieces == 0) return {{1, 1}};
    std::vector<Vec2> points;
    for (int i = 0; i <= pieces; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 * i / pieces;
        points.push_back({std::cos(angle), std::sin(angle)});
    }
    return points;
}

Vertex mix(const Vertex& from, const Vertex& to, float share) {
    const auto level = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * share + 0.5f); };
    return {from.position + (to.position - from.position) * share,
            {level(from.color.r, to.color.r), level(from.color.g, to.color.g),
             level(from.color.b, to.color.b), level(from.color.a, to.color.a)},
            from.uv + (to.uv - from.uv) * share};
}

}  // namespace

Outline Outline::rounded(const engine::Rect& box, const std::array<float, 4>& radii) {
    Outline outline{box, {}};
    for (size_t i = 0; i < radii.size(); ++i) {
        // In a box of 100 by 40 a radius of 30 is limited to 20, where the two corners of the
        // short side meet; a negative one becomes 0.
        const float radius = std::max(0.0f, std::min({radii[i], box.width / 2, box.height / 2}));
        outline.radii[i] = {radius, radius};
    }
    return outline;
}

Outline Outline::ellipse(const engine::Rect& box) {
    Outline outline{box, {}};
    outline.radii.fill({box.width / 2, box.height / 2});
    return outline;
}

void Mesh::closePolygon(int first) {
    // A fan around the first point, which suits convex polygons only. It takes in all vertices
    // from `first` to the end: for 4 to 7 it adds (4, 5, 6) and (4, 6, 7).
    for (int i = first + 2; i < getVertexCount(); ++i) _indices.insert(_indices.end(), {first, i - 1, i});
}

void Mesh::addQuad(const engine::Rect& area, const engine::Rect& uv, engine::Color color) {
    const int first = getVertexCount();
    _vertices.insert(_vertices.end(), {{{area.x, area.y}, color, {uv.x, uv.y}},
                                       {{area.maxX(), area.y}, color, {uv.maxX(), uv.y}},
                                       {{area.maxX(), area.maxY()}, color, {uv.maxX(), uv.maxY()}},
                                       {{area.x, area.maxY()}, color, {uv.x, uv.maxY()}}});
    closePolygon(first);
}

void Mesh::addBand(const Outline& outline, const Band& band, float pixelScale, const Painter& paint) {
    const bool blurred = band.blur > 0;
    // At this inset the outline has shrunk to a line or a point. Going further would turn it
    // inside out, so the insets are limited to it.
    const float middle = std::min(outline.box.width, outline.box.height) / 2;
    const bool hollow = band.inner && *band.inner < middle;
    // A filled band ends at the opposite edge, which is what makes a hairline faint.
    const float inner = hollow ? *band.inner : 2 * middle - band.outer;
    // An edge fades over one pixel at least, or over twice the blur, centred on the edge, where
    // the coverage is one half.
    const float fade = std::max(1 / pixelScale, 2 * band.blur);
    const auto coverage = [&](float distance) {
        const float share = std::clamp(distance / fade + 0.5f, 0.0f, 1.0f);
        return blurred ? share * share * (3 - 2 * share) : share;
    };

    const int rings = blurred ? kBlurRings : 1;
    std::vector<float> insets;
    for (int i = 0; i <= rings; ++i) {
        const float offset = fade * (static_cast<float>(i) / rings - 0.5f);
        insets.push_back(std::min(band.outer + offset, middle));
        if (hollow) insets.push_back(std::min(inner + offset, middle));
    }
    // The outer and inner fades of a thin band overlap. Sorting mixes their rings into one row
    // from the outside in, so that each joins its true neighbour.
    std::ranges::sort(insets);

    const auto quarterCircle =
        makeQuarterCircle(countCornerPieces(outline, std::max(0.0f, band.blur), pixelScale));
    int count = 0;
    float opacity = 0;
    for (const float inset : insets) {
        const int ring = getVertexCount();
        // What lies past the outer edge less what lies past the inner one. A filled bar half a
        // pixel wide, at a scale of 1, has 0.75 - 0.25 = 0.5 in its middle.
        opacity = std::max(0.0f, coverage(inset - band.outer) - coverage(inset - inner));
        for (const Vec2 point : trace(outline, inset, quarterCircle))
            _vertices.push_back(paint(point, opacity));
        // The count is still 0 at the first ring, which has nothing to join. The remainder closes
        // the ring from its last point to its first.
        for (int i = 0; i < count; ++i) {
            const int a = ring + i, b = ring + (i + 1) % count;
            _indices.insert(_indices.end(), {a - count, b - count, b, a - count, b, a});
        }
        count = getVertexCount() - ring;
    }
    if (hollow) return;

    const int center = getVertexCount(), ring = center - count;
    // A filled band is closed with a fan around the centre, at the opacity of the innermost ring.
    _vertices.push_back(paint(outline.box.center(), opacity));
    for (int i = 0; i < count; ++i)
        _indices.insert(_indices.end(), {center, ring + i, ring + (i + 1) % count});
}

void Mesh::append(const Mesh& other) {
    // Runs before the vertices are added, while their count is still the offset for the new
    // indices.
    for (const int index : other._indices) _indices.push_back(getVertexCount() + index);
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
}

void Mesh::cut(Vec2 point, Vec2 normal) {
    std::vector<float> sides;
    sides.reserve(_vertices.size());
    for (const Vertex& vertex : _vertices) {
        const Vec2 offset = vertex.position - point;
        // Positive on the side that the normal points to, which is kept, and 0 on the line.
        sides.push_back(offset.x * normal.x + offset.y * normal.y);
    }
    // A vertex that is kept is kept once, however many triangles share it; only where an edge crosses the
    // line is a vertex added.
    std::vector<int> keptAs(_vertices.size(), -1);
    Mesh kept;
    kept._vertices.reserve(_vertices.size());
    kept._indices.reserve(_indices.size());
    const auto keep = [&](int index) {
        if (keptAs[index] < 0) {
            keptAs[index] = kept.getVertexCount();
            kept._vertices.push_back(_vertices[index]);
        }
        return keptAs[index];
    };
    std::vector<int> polygon;
    for (size_t triangle = 0; triangle < _indices.size(); triangle += 3) {
        polygon.clear();
        for (size_t i = 0; i < 3; ++i) {
            const int from = _indices[triangle + i], to = _indices[triangle + (i + 1) % 3];
            const float a = sides[from], b = sides[to];
            if (a >= 0) polygon.push_back(keep(from));
            // Strict on both sides: a vertex on the line is already kept by the test above and
            // must not be added twice.
            if ((a > 0 && b < 0) || (a < 0 && b > 0)) {
                polygon.push_back(kept.getVertexCount());
                // Distances of 3 and -1 put the new vertex at 3 / 4 of the way, with colour and
                // texture coordinates mixed alike.
                kept._vertices.push_back(mix(_vertices[from], _vertices[to], a / (a - b)));
            }
        }
        // A cut triangle leaves up to four points, split into a fan here. One that only touches
        // the line leaves fewer than three and adds nothing.
        for (size_t i = 2; i < polygon.size(); ++i)
            kept._indices.insert(kept._indices.end(), {polygon[0], polygon[i - 1], polygon[i]});
    }
    *this = std::move(kept);
}

void Mesh::draw(const Canvas& canvas, engine::Texture* texture) const {
    if (!_indices.empty()) canvas.renderer.drawTriangles(texture, _vertices, _indices, canvas.transform);
}

}  // namespace ui
