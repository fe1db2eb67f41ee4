#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"

/// Colours as text. The parsers give opaque colours and never fail: what they cannot read is black.
class BVColor {
public:
    /// From and to decimal parts, such as "255;128;0".
    static engine::Color parse3B(const std::string& text);
    static std::string toString(const engine::Color& color);

    /// From a code such as "#ff8000"; the "#" is optional and further digits are ignored.
    static engine::Color parse3BFromStrHex(std::string text);
    static std::string toHex(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static std::string toHex(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    static std::string colorComponentToHex(std::uint8_t component);
};
