/*
 * Reads attribute names and the text of their values. One constant table ties a name to its
 * property, its type, the kinds that take it and the words it allows; callers look up an entry
 * first and then pick the parser for its type. The parsers keep no state and answer malformed text
 * with an empty optional, not with a default. Pieces from `split` and `words` are views, so the
 * text they were cut from must outlive them.
 */
#include "ui/Syntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ui::syntax {
namespace {

constexpr float kLargestNumber = 1e6f;
constexpr std::string_view kSpaces = " \t\r\n";

// The value of a Kind is the index of its bit, which is how `Attribute::suits` reads the mask
// back. Kinds must therefore stay fewer than the bits of an unsigned.
constexpr unsigned bit(Kind kind) {
    return 1u << static_cast<int>(kind);
}

constexpr unsigned kAll = ~0u;
constexpr unsigned kButton = bit(Kind::Button), kList = bit(Kind::List), kLoader = bit(Kind::Loader);
constexpr unsigned kInput = bit(Kind::Input);
constexpr unsigned kBars = bit(Kind::Slider) | bit(Kind::Progress);
// Buttons, bars and lists count as containers, so an attribute given to kContainers is open to
// them as well.
constexpr unsigned kContainers = bit(Kind::Group) | kButton | kBars | kList;
constexpr unsigned kShapes = bit(Kind::Rect) | bit(Kind::Ellipse);
constexpr unsigned kDrawn = kShapes | bit(Kind::Image);
constexpr unsigned kPictures = bit(Kind::Image) | kLoader;
constexpr unsigned kTexts = bit(Kind::Text) | kInput;
// The order matters: "false" has index 0 and "true" index 1, the values of a bool.
constexpr std::string_view kFlag = "false true";

// Entries stand in the order of Property, since `attributeOf` uses the property as an index. The
// words of a Choice must follow their enum in the same way, as `parseChoice` returns the position
// of the word.
constexpr Attribute kAttributes[] = {
    {"w", Property::Width, Type::Extent, kAll},
    {"h", Property::Height, Type::Extent, kAll},
    {"x", Property::X, Type::Position, kAll},
    {"y", Property::Y, Type::Position, kAll},
    {"canvasW", Property::CanvasWidth, Type::Number, kContainers},
    {"canvasH", Property::CanvasHeight, Type::Number, kContainers},
    {"mirror", Property::Mirror, Type::Choice, kContainers, kFlag},
    {"scaleX", Property::ScaleX, Type::Number, kAll},
    {"scaleY", Property::ScaleY, Type::Number, kAll},
    {"rotation", Property::Rotation, Type::Number, kAll},
    {"skewX", Property::SkewX, Type::Number, kAll},
    {"skewY", Property::SkewY, Type::Number, kAll},
    {"pivotX", Property::PivotX, Type::Number, kAll},
    {"pivotY", Property::PivotY, Type::Number, kAll},
    {"offsetX", Property::OffsetX, Type::Extent, kAll},
    {"offsetY", Property::OffsetY, Type::Extent, kAll},
    {"alpha", Property::Alpha, Type::Number, kAll},
    {"visible", Property::Visible, Type::Choice, kAll, kFlag},
    {"stretch", Property::Stretch, Type::Choice, kAll, kFlag},
    {"touchable", Property::Touchable, Type::Choice, kAll, kFlag},
    {"color", Property::Color, Type::Color, kAll},
    {"hit", Property::Hit, Type::Choice, kAll, "auto box ellipse"},
    {"hitInsets", Property::HitInsets, Type::Insets, kAll},
    {"sound", Property::Sound, Type::Sound, kAll},
    {"data", Property::Data, Type::Raw, kAll},
    {"fit", Property::Fit, Type::Choice, kPictures | kContainers,
     "none contain cover width height stretch shrink"},
    {"radius", Property::Radius, Type::Insets, kPictures | bit(Kind::Rect)},
    {"errorSrc", Property::ErrorSource, Type::Picture, kLoader},
    {"src", Property::Source, Type::Picture, kPictures},
    {"reveal", Property::Reveal, Type::Choice, kDrawn, "none right left up down clockwise counterclockwise"},
    {"amount", Property::Amount, Type::Number, kDrawn},
    {"color2", Property::Color2, Type::Color, kShapes},
    {"gradient", Property::Gradient, Type::Choice, kShapes, "vertical horizontal radial"},
    {"stroke", Property::Stroke, Type::Number, kShapes},
    {"strokeColor", Property::StrokeColor, Type::Color, kShapes},
    {"thickness", Property::Thickness, Type::Number, kShapes},
    {"blur", Property::Blur, Type::Number, kShapes},
    {"font", Property::Font, Type::Font, kTexts},
    {"fontSize", Property::FontSize, Type::Number, kTexts},
    {"align", Property::Align, Type::Choice, kTexts | kContainers, "left center right"},
    {"valign", Property::VerticalAlign, Type::Choice, kTexts | kContainers, "top center bottom"},
    {"wrap", Property::Wrap, Type::Choice, bit(Kind::Text), kFlag},
    {"overflow", Property::Overflow, Type::Choice, bit(Kind::Text), "visible shrink ellipsis"},
    {"lineHeight", Property::LineHeight, Type::Number, kTexts},
    {"upper", Property::Upper, Type::Choice, bit(Kind::Text), kFlag},
    {"maxLength", Property::MaxLength, Type::Number, kInput},
    {"text", Property::Text, Type::Text, kTexts},
    {"placeholder", Property::Placeholder, Type::Text, kInput},
    {"placeholderColor", Property::PlaceholderColor, Type::Color, kInput},
    {"clip", Property::Clip, Type::Choice, kContainers | kLoader, kFlag},
    {"layout", Property::Layout, Type::Choice, kContainers, "none row column grid"},
    {"gapX", Property::GapX, Type::Number, kContainers},
    {"gapY", Property::GapY, Type::Number, kContainers},
    {"padding", Property::Padding, Type::Insets, kContainers},
    {"scroll", Property::Scroll, Type::Choice, kContainers, "none horizontal vertical both"},
    {"columns", Property::Columns, Type::Number, kContainers},
    {"lines", Property::Lines, Type::Number, kContainers},
    {"item", Property::Item, Type::Component, kList},
    {"title", Property::Title, Type::Text, kContainers},
    {"icon", Property::Icon, Type::Picture, kContainers},
    {"mode", Property::Toggle, Type::Choice, kButton, "plain toggle"},
    {"selected", Property::Selected, Type::Choice, kButton, kFlag},
    {"vertical", Property::Vertical, Type::Choice, kBars, kFlag},
    {"min", Property::Min, Type::Number, kBars},
    {"max", Property::Max, Type::Number, kBars},
    {"value", Property::Value, Type::Number, kBars},
    {"page", Property::Page, Type::Pages, kContainers},
};

// Fails the build when an entry is missing, added or out of place. Page has to stay the last
// property, because the expected length is taken from it.
constexpr bool isIndexedByProperty() {
    for (size_t i = 0; i < std::size(kAttributes); ++i) {
        if (static_cast<size_t>(kAttributes[i].property) != i) return false;
    }
    return std::size(kAttributes) == static_cast<size_t>(Property::Page) + 1;
}
static_assert(isIndexedByProperty());

struct Pair {
    std::string_view name;
    Property first, second;
};

// Names that set two properties from one attribute. The first half is what the first value belongs
// to, so swapping the two would swap width and height in `size`.
constexpr Pair kPairs[] = {
    {"at", Property::X, Property::Y},
    {"size", Property::Width, Property::Height},
    {"canvas", Property::CanvasWidth, Property::CanvasHeight},
    {"scale", Property::ScaleX, Property::ScaleY},
    {"skew", Property::SkewX, Property::SkewY},
    {"pivot", Property::PivotX, Property::PivotY},
    {"offset", Property::OffsetX, Property::OffsetY},
    {"gap", Property::GapX, Property::GapY},
};

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kSpaces);
    // Blank text ends here; past this line a last character is sure to be found, so the length
    // below cannot wrap around.
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Succeeds only if the number takes up the whole text, so "12px" and an empty text both fail, as
// does a number too large for its type. `std::from_chars` skips no spaces and takes no leading
// plus; callers trim first where spaces are allowed. `base` is passed on only when given.
template <class Number, class... Base>
std::optional<Number> parseWhole(std::string_view text, Base... base) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return number;
}

/// How far along the free space a position keyword lies.
std::optional<float> parseSide(std::string_view word) {
    if (word == "left" || word == "top") return 0.0f;
    if (word == "center") return 0.5f;
    if (word == "right" || word == "bottom") return 1.0f;
    return {};
}

}  // namespace

// A plain index, correct because of the assertion on the table's order. The reference stays valid
// for the whole run.
const Attribute& attributeOf(Property property) {
    return kAttributes[static_cast<size_t>(property)];
}

std::vector<const Attribute*> findAttributes(std::string_view name) {
    for (const Pair& pair : kPairs) {
        if (pair.name == name) return {&attributeOf(pair.first), &attributeOf(pair.second)};
    }
    for (const Attribute& attribute : kAttributes) {
        if (attribute.name == name) return {&attribute};
    }
    return {};
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The comparison includes the end of the text, so a closing separator yields a last empty
    // piece: "a," gives "a" and "". Empty text gives one empty piece, hence the result is never
    // empty, which `parseNumbers` needs for its division.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string_view> words(std::string_view text) {
    auto pieces = split(text, ' ');
    // Runs of spaces leave empty pieces behind; without this they would count as words and shift
    // the indices in `parseChoice`.
    std::erase(pieces, std::string_view());
    return pieces;
}

std::optional<float> parseNumber(std::string_view text) {
    const auto number = parseWhole<float>(trim(text));
    // `std::from_chars` also reads "inf" and "nan". Infinity is over the limit and a NaN fails
    // every comparison, so both are refused here.
    return number && std::abs(*number) <= kLargestNumber ? number : std::nullopt;
}

std::optional<int> parseInteger(std::string_view text) {
    return parseWhole<int>(trim(text));
}

// The match is exact and `text` is not trimmed. "center" among "left center right" gives 1, the
// value its enum must have.
std::optional<int> parseChoice(std::string_view text, std::string_view choices) {
    const auto all = words(choices);
    const auto found = std::ranges::find(all, text);
    if (found == all.end()) return {};
    return static_cast<int>(found - all.begin());
}

// Adds up signed terms, each a number, a percentage or, for positions, a keyword. "50%+8" gives
// half the frame plus 8 units; "right-10" gives ofFrame 1, ofSelf -1 and units -10, which in a
// frame of 200 puts an object 40 wide at 200 - 40 - 10 = 150.
std::optional<Value> parseLength(std::string_view text, bool isPosition) {
    Length length;
    text = trim(text);
    do {
        const float sign = text.starts_with('-') ? -1 : 1;
        if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
        // A term ends at the next sign, which stays in the text and opens the next round. So an
        // exponent with a sign, as in "1e-5", is split and refused, and a sign with nothing after
        // it leaves an empty term that fails as a number.
        const size_t end = std::min(text.find_first_of("+-"), text.size());
        std::string_view term = trim(text.substr(0, end));
        text.remove_prefix(end);

        if (const auto side = parseSide(term); side && isPosition) {
            // A keyword is a share of the free space, the frame less the object itself, hence the
            // opposite signs. "center" adds half the frame and takes off half the object.
            length.ofFrame += sign * *side;
            length.ofSelf -= sign * *side;
            // In a do-while loop this goes on to the condition, so a keyword at the end of the
            // text still ends the loop.
            continue;
        }
        const bool isPercentage = term.ends_with('%');
        if (isPercentage) term.remove_suffix(1);
        const auto number = parseNumber(term);
        if (!number) return {};
        (isPercentage ? length.ofFrame : length.units) += sign * *number / (isPercentage ? 100 : 1);
    } while (!text.empty());
    return Value{{length.units, length.ofFrame, length.ofSelf}, {}};
}

std::optional<Value> parseNumbers(std::string_view text, size_t count) {
    const auto pieces = split(text, ',');
    // The pieces must divide `count` evenly: for four, "8,4" is repeated as 8, 4, 8, 4, while
    // three pieces are refused, and so are more than `count`.
    if (count % pieces.size() != 0) return {};
    Value value;
    for (size_t i = 0; i < count; ++i) {
        const auto number = parseNumber(pieces[i % pieces.size()]);
        if (!number) return {};
        value.numbers[i] = *number;
    }
    return value;
}

std::optional<Value> parseLiteralColor(std::string_view text) {
    if (text == "white") text = "#ffffff";
    if (text == "black") text = "#000000";
    if (text == "none") text = "#00000000";
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
    // Alpha starts opaque and is replaced only when the text has eight digits.
    Value color{{0, 0, 0, 255}, {}};
    // Integer division leaves out the '#': 7 characters give 3 channels and 9 give 4. "#ff8000"
    // becomes 255, 128, 0 with alpha 255.
    for (size_t channel = 0; channel < text.size() / 2; ++channel) {
        const auto level = parseWhole<unsigned>(text.substr(1 + 2 * channel, 2), 16);
        if (!level) return {};
        color.numbers[channel] = static_cast<float>(*level);
    }
    return color;
}

bool isName(std::string_view text) {
    // The character is taken as unsigned because `std::isalnum` is undefined for negative values,
    // which bytes beyond ASCII can be in a plain char.
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '@';
    });
}

bool isPlainFileName(std::string_view text) {
    // Each piece between dots must be a name, and an empty piece is none. This refuses "..", a
    // leading or closing dot, and a slash anywhere.
    return std::ranges::all_of(split(text, '.'), isName);
}

std::optional<int> findPage(std::span<const std::string> pages, std::string_view page) {
    // Names go before indices, so a page named "2" is found by its name even if it is not the
    // third.
    const auto named = std::ranges::find(pages, page);
    if (named != pages.end()) return static_cast<int>(named - pages.begin());
    const auto index = parseInteger(page);
    return index && *index >= 0 && *index < std::ssize(pages) ? index : std::nullopt;
}

std::string unescape(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character `substr` returns just that one, so a lone backslash at the end is
        // kept as it is.
        const bool isBreak = text.substr(i, 2) == "\\n";
        result += isBreak ? '\n' : text[i];
        i += isBreak;
    }
    return result;
}

}  // namespace ui::syntax
