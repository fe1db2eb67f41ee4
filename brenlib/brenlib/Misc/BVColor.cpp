/*
 * Converts colours to and from text. Both parsers first check the shape of the text, then read the
 * three components one by one, and return black when the shape is wrong. In the other direction,
 * the hex writers build on the single-component step, and the form with alpha extends the one
 * without.
 */
#include "brenlib/Misc/BVColor.h"

#include <cstdlib>
#include <optional>

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVString.h"

namespace {

constexpr engine::Color kBlack{0, 0, 0};
constexpr std::size_t kHexCodeLength = 6;

// Text that is no number counts as 0, so "255;x;0" gives pure red, not black. Only the low 8 bits
// are kept.
std::uint8_t decimalComponent(const std::string& text) {
    return static_cast<std::uint8_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::optional<std::uint8_t> hexComponent(const std::string& code, std::size_t position) {
    const std::string digits = code.substr(position, 2);
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // strtoul leaves `end` at the start only when it read no digit, so the pair "zz" is refused
    // while "fz" reads as 15.
    if (end == digits.c_str()) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

engine::Color BVColor::parse3B(const std::string& text) {
    const std::vector<std::string> parts = BVString::split(text, ';');
    if (parts.size() != 3) return kBlack;
    return {decimalComponent(parts[0]), decimalComponent(parts[1]), decimalComponent(parts[2])};
}

std::string BVColor::toString(const engine::Color& color) {
    return brenlib::formatString("%d;%d;%d", color.r, color.g, color.b);
}

engine::Color BVColor::parse3BFromStrHex(std::string text) {
    // With the "#" gone the pairs start at 0, 2 and 4: "ff8000" gives 255, 128 and 0.
    std::erase(text, '#');
    // Must come before the pairs are cut out, since substr throws when the position lies past the
    // end.
    if (text.size() < kHexCodeLength) return kBlack;
    const auto r = hexComponent(text, 0);
    const auto g = hexComponent(text, 2);
    const auto b = hexComponent(text, 4);
    if (!r || !g || !b) return kBlack;
    return {*r, *g, *b};
}

std::string BVColor::toHex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return "#" + colorComponentToHex(r) + colorComponentToHex(g) + colorComponentToHex(b);
}

std::string BVColor::toHex(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return toHex(r, g, b) + colorComponentToHex(a);
}

std::string BVColor::colorComponentToHex(std::uint8_t component) {
    return brenlib::formatString("%02x", component);
}
