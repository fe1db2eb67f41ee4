#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

/// Plain figures over a scene, for debugging aids. They stay until `clear`.
class DrawNode : public Node {
public:
    static DrawNode* create(float lineWidth = 2);
    using Node::init;
    bool init(float lineWidth);

    void drawSolidCircle(Vec2 center, float radius, int segments, Color color);
    void drawSolidRect(const Rect& rect, Color color);
    void drawLine(Vec2 from, Vec2 to, Color color);
    /// The outline.
    void drawRect(const Rect& rect, Color color);
    void clear();

    void draw(Renderer& renderer) override;

private:
    struct Polygon {
        std::vector<Vec2> corners;
        Color color;
    };
    void add(Polygon polygon);

    float _lineWidth = 2;
    std::vector<Polygon> _polygons;
};

}  // namespace engine
