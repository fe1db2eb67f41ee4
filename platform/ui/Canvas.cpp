/*
 * Carries tint and scale from an object to its children, and works out where content sits in a
 * box. `tinted` multiplies a parent's colour into the next canvas, and `shade` applies the product
 * to a colour.
 */
#include "ui/Canvas.h"

#include <algorithm>

namespace ui {

engine::Color Canvas::shade(engine::Color color, float opacity) const {
    const auto scaled = [](uint8_t level, float factor) {
        // Adding a half rounds to the nearest level: 255 at 0.5 gives 128. The product has to stay
        // within 0 to 255 for the cast.
        return static_cast<uint8_t>(level * factor + 0.5f);
    };
    return {scaled(color.r, tint[0]), scaled(color.g, tint[1]), scaled(color.b, tint[2]),
            scaled(color.a, tint[3] * opacity)};
}

Canvas Canvas::tinted(engine::Color color) const {
    return {
        renderer,
        transform,
        {tint[0] * color.r / 255, tint[1] * color.g / 255, tint[2] * color.b / 255, tint[3] * color.a / 255}};
}

float Canvas::getPixelScale() const {
    // The determinant is the scale of areas, so stretching by 2 and 8 counts as a scale of 4, and
    // mirroring does not turn it negative.
    const float areaScale = std::abs(transform.a * transform.d - transform.b * transform.c);
    return std::sqrt(areaScale) * renderer.getPixelScale();
}

bool Canvas::shows(const engine::Rect& area) const {
    // Nested scales can leave the range of a float, and nothing sensible can be drawn beyond this.
    constexpr float kLargestScale = 1e6f;
    const float scale = getPixelScale();
    return scale > 0 && scale < kLargestScale && !area.isEmpty() &&
           !transform.apply(area).intersection(renderer.getClip()).isEmpty();
}

engine::Rect fitInto(engine::Size content, engine::Size box, Fit fit) {
    if (fit == Fit::None || content.width <= 0 || content.height <= 0)
        return {0, 0, content.width, content.height};
    if (fit == Fit::Stretch) return {0, 0, box.width, box.height};

    const float byWidth = box.width / content.width, byHeight = box.height / content.height;
    float scale = std::min(byWidth, byHeight);
    if (fit == Fit::Cover) scale = std::max(byWidth, byHeight);
    if (fit == Fit::Width) scale = byWidth;
    if (fit == Fit::Height) scale = byHeight;
    if (fit == Fit::Shrink) scale = std::min(scale, 1.0f);
    const float width = content.width * scale, height = content.height * scale;
    // Content of 100 by 50 in a box of 200 by 200 is doubled and lies at (0, 50); `Fit::Cover`
    // takes the larger ratio, 4, and starts at (-100, 0).
    return {(box.width - width) / 2, (box.height - height) / 2, width, height};
}

float alignShare(Align align) {
    return align == Align::Center ? 0.5f : align == Align::End ? 1.0f : 0.0f;
}

}  // namespace ui
