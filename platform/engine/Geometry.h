#pragma once

#include <cmath>
#include <cstdint>

/// Positions are in design units unless a name says pixels; the origin is top left and y runs down.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 other) const { return (*this - other).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float maxX() const { return x + width; }
    float maxY() const { return y + height; }
    Vec2 origin() const { return {x, y}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    Size size() const { return {width, height}; }
    bool isEmpty() const { return !(width > 0 && height > 0); }
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < maxX() && point.y >= y && point.y < maxY();
    }
    /// Empty when the two do not overlap.
    Rect intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// An affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Transform scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    /// Clockwise on screen.
    static Transform rotation(float degrees);

    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The upright box around the mapped rectangle.
    Rect apply(const Rect& rect) const;
    /// `inner` first, then this: `parent * child`.
    Transform operator*(const Transform& inner) const;
    /// A map that flattens the plane has no inverse; every point then goes to NaN, which nothing contains.
    Transform inverse() const;
    bool operator==(const Transform&) const = default;
};

/// Not premultiplied.
struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    bool operator==(const Color&) const = default;
};

}  // namespace engine
