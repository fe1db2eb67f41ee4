#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace ui {

/// Cells of one size, numbered line by line or column by column.
struct Grid {
    engine::Vec2 origin;
    engine::Size cell;
    engine::Vec2 gap;
    int columns = 1, lines = 1;
    bool fillsColumns = false;

    /// From one cell to the next; never less than a unit, so that it can be divided by.
    engine::Vec2 getPitch() const {
        return {std::max(1.0f, cell.width + gap.x), std::max(1.0f, cell.height + gap.y)};
    }
    engine::Size getSize() const {
        return {std::max(0.0f, columns * getPitch().x - gap.x), std::max(0.0f, lines * getPitch().y - gap.y)};
    }
    int getIndex(int column, int line) const {
        return fillsColumns ? column * lines + line : line * columns + column;
    }
    engine::Vec2 getPosition(int index) const {
        const int column = fillsColumns ? index / lines : index % columns;
        const int line = fillsColumns ? index % lines : index / columns;
        return origin + engine::Vec2{column * getPitch().x, line * getPitch().y};
    }
};

}  // namespace ui
