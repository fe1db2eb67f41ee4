/*
 * Does the longer rectangle and affine-map arithmetic, on plain values and without shared state.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    // A negative extent is cut to 0: x from 0 to 10 against 20 to 30 gives left 20 and a width of
    // max(0, 10 - 20) = 0.
    return {left, top, std::max(0.0f, std::min(maxX(), other.maxX()) - left),
            std::max(0.0f, std::min(maxY(), other.maxY()) - top)};
}

Transform Transform::rotation(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 center = apply(rect.center());
    // The box keeps the mapped centre, and each side adds its absolute share, as a negative
    // coefficient only flips it. Turned by 90 degrees, 4 x 2 becomes 2 x 4.
    const float width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const float height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {center.x - width / 2, center.y - height / 2, width, height};
}

Transform Transform::operator*(const Transform& inner) const {
    const Vec2 origin = apply(Vec2{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
}

Transform Transform::inverse() const {
    const float determinant = a * d - b * c;
    const float k = determinant != 0 ? 1 / determinant : std::numeric_limits<float>::quiet_NaN();
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

}  // namespace engine
