/*
 * Turns every figure into a convex polygon of one colour and keeps it in a list, which `draw`
 * replays in the order of adding. A line is a thin rectangle and an outline is four lines, so one
 * way of cutting polygons into triangles serves them all. Adding and clearing both ask the
 * director for a redraw, as an unchanged picture is not drawn again.
 */
#include "engine/DrawNode.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

std::vector<Vec2> cornersOf(const Rect& rect) {
    return {rect.origin(), {rect.maxX(), rect.y}, {rect.maxX(), rect.maxY()}, {rect.x, rect.maxY()}};
}

}  // namespace

DrawNode* DrawNode::create(float lineWidth) {
    return engine::create<DrawNode>(lineWidth);
}

bool DrawNode::init(float lineWidth) {
    _lineWidth = lineWidth;
    return Node::init();
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, Color color) {
    Polygon circle{{}, color};
    for (int i = 0; i < segments; ++i) {
        circle.corners.push_back(center + Transform::rotation(360.0f * i / segments).apply(Vec2{radius, 0}));
    }
    add(std::move(circle));
}

void DrawNode::drawSolidRect(const Rect& rect, Color color) {
    add({cornersOf(rect), color});
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color color) {
    const Vec2 along = to - from;
    // A line without length has no direction, and the division below would be by zero.
    if (along.length() == 0) return;
    // At right angles to the line and half its width long. From (0, 0) to (10, 0) with width 2
    // this is (0, 1), so the strip reaches from y -1 to 1.
    const Vec2 side = Vec2{-along.y, along.x} * (_lineWidth / 2 / along.length());
    add({{from + side, to + side, to - side, from - side}, color});
}

void DrawNode::drawRect(const Rect& rect, Color color) {
    const std::vector<Vec2> corners = cornersOf(rect);
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::clear() {
    _polygons.clear();
    Director::shared().requestRedraw();
}

void DrawNode::add(Polygon polygon) {
    _polygons.push_back(std::move(polygon));
    Director::shared().requestRedraw();
}

void DrawNode::draw(Renderer& renderer) {
    for (const auto& [corners, color] : _polygons) {
        std::vector<Vertex> vertices;
        std::vector<int> fan;
        for (const Vec2 corner : corners) {
            const int index = static_cast<int>(vertices.size());
            vertices.push_back({corner, color});
            // All triangles share corner 0: four corners give 0 1 2 and 0 2 3, and fewer than
            // three give nothing. This holds only for convex polygons.
            if (index >= 2) fan.insert(fan.end(), {0, index - 1, index});
        }
        renderer.drawTriangles(nullptr, vertices, fan);
    }
}

}  // namespace engine
