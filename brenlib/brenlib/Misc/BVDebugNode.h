#pragma once

#include "engine/DrawNode.h"

/// Tints and outlines the bounds of its parent, following them as they change.
class BVDebugNode : public engine::DrawNode {
public:
    static BVDebugNode* create();
    bool init() override;

    void setColors(engine::Color fill, engine::Color border);
    void update(float seconds) override;

private:
    engine::Color _borderColor{255, 0, 0, 179};
    engine::Color _fillColor{255, 0, 0, 110};
};
