/*
 * Breaks a text into lines, fits them to the box and draws them. `breakLines` serves both
 * `getNaturalSize`, which measures at the set font size, and `fit`, which may shrink or cut the
 * result. `fit` keeps its lines and size until a text property changes, so whatever reads `_lines`
 * or `_fittedSize` must call it first.
 */
#include "ui/Text.h"

#include "engine/Font.h"
#include "engine/Utf8.h"
#include "ui/Field.h"
#include "ui/Lettering.h"

namespace ui {
namespace {

using engine::Font;
using engine::Size;

constexpr char kEllipsis[] = "\u2026";
/// A box made to the measure of its text must not count as too small.
constexpr float kSlack = 0.05f;
// Shrinking takes at most 20 steps, as 0.94 to the power of 20 is about 0.29, just under the
// smallest share.
constexpr float kShrinkStep = 0.94f, kSmallestShare = 0.3f;
constexpr size_t kAllLines = std::numeric_limits<size_t>::max();
// Keeps a line count small enough to be converted from float to size_t; beyond the range of size_t
// that is undefined.
constexpr float kManyLines = 1e6f;

/// For the Latin-1 letters, which cover the app's languages.
std::string toUpper(std::string_view text) {
    constexpr char32_t kToCapital = U'a' - U'A';
    std::string upper;
    while (!text.empty()) {
        const char32_t c = engine::utf8::takeFirst(text);
        // Both ranges lie 32 above their capitals. The division sign U+00F7 sits among the letters
        // and is left out; U+00FF is excluded because its capital is not in Latin-1.
        const bool isSmall = (c >= U'a' && c <= U'z') || (c >= U'\u00e0' && c <= U'\u00fe' && c != U'\u00f7');
        engine::utf8::append(upper, isSmall ? c - kToCapital : c);
    }
    return upper;
}

/// The longest start of `text`, in whole characters and at least one, that fits with `suffix` after it.
size_t measureFittingStart(Font& font, std::string_view text, float fontSize, float width,
                           const std::string& suffix = {}) {
    if (text.empty()) return 0;
    // The ends of the characters, found only as far as they are looked at.
    std::vector<size_t> ends;
    std::string_view rest = text;
    const auto reach = [&](size_t count) {
        while (ends.size() < count && !rest.empty()) {
            engine::utf8::takeFirst(rest);
            ends.push_back(text.size() - rest.size());
        }
    };
    const auto fits = [&](size_t end) {
        return font.measure(std::string(text.substr(0, end)) + suffix, fontSize) <= width + kSlack;
    };
    // Doubling first keeps the cost in proportion to the line, however long the text.
    size_t bound = 16;
    // `ends[bound]` is the end of character bound + 1, so one more than `bound` must be found
    // before it is tested. If 20 of 40 characters fit, 17 pass, the bound becomes 32, and 33 fail.
    for (reach(bound + 1); bound < ends.size() && fits(ends[bound]); reach(bound + 1)) bound *= 2;
    // The search starts at the second character, so the first is accepted unmeasured and a very
    // narrow box still makes progress. It relies on a longer start never being narrower.
    return *(std::partition_point(ends.begin() + 1, ends.begin() + std::min(bound, ends.size()), fits) - 1);
}

/// Stops once there are `mostLines`.
void wrap(Font& font, std::string_view text, float fontSize, float width, size_t mostLines,
          std::vector<std::string>& lines) {
    // The body runs once even for an empty paragraph, which thus keeps its blank line.
    do {
        size_t end = measureFittingStart(font, text, fontSize, width);
        // The search includes the character right after the fitting part, so a word that just fits
        // stays whole. With no space to break at, the word itself is cut; a space at index 0 is
        // passed over, as it would give an empty line.
        const size_t space = end < text.size() ? text.rfind(' ', end) : text.npos;
        if (space != text.npos && space > 0) end = space;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(text.find_first_not_of(' ', end), text.size()));
    } while (!text.empty() && lines.size() < mostLines);
}

std::string cutShort(Font& font, std::string line, float fontSize, float width) {
    line.resize(measureFittingStart(font, line, fontSize, width, kEllipsis));
    // Removes spaces before the ellipsis. If nothing but spaces is left, npos + 1 wraps to 0 and
    // the line becomes the ellipsis alone.
    line.resize(line.find_last_not_of(' ') + 1);
    return line + kEllipsis;
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::access(Property property, Field& field) {
    switch (property) {
        case Property::Text: return field(_text);
        case Property::Font: return field(_fontName);
        case Property::FontSize: return field(_fontSize);
        case Property::Align: return field(_align);
        case Property::VerticalAlign: return field(_verticalAlign);
        case Property::Wrap: return field(_wraps);
        case Property::Overflow: return field(_overflow);
        case Property::LineHeight: return field(_lineHeight);
        case Property::Upper: return field(_upper);
        default: return Object::access(property, field);
    }
}

void Text::onPropertyChanged(Property property) {
    // Relies on the order of Property: all that affects the lettering lies from Font to Text.
    // Colour lies outside, as `draw` reads it afresh.
    if (property >= Property::Font && property <= Property::Text) {
        _fitted = false;
        if (hasNaturalExtent()) relayout();
    }
    Object::onPropertyChanged(property);
}

Font* Text::getFont() const {
    return findFont(_fontName);
}

std::vector<std::string> Text::breakLines(float fontSize, std::optional<float> width,
                                          size_t mostLines) const {
    std::vector<std::string> lines;
    Font* font = _text.empty() ? nullptr : getFont();
    // Written as a negation so that a NaN size ends here too. Lines in the result therefore prove
    // that there is a font, which lets `getWidest` and `fit` use it unchecked.
    if (!font || !(fontSize > 0)) return lines;
    const std::string text = _upper ? toUpper(_text) : _text;
    // Including the end gives a text that closes with a line break one more, empty line.
    for (size_t start = 0; start <= text.size() && lines.size() < mostLines;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const auto paragraph = std::string_view(text).substr(start, end - start);
        if (_wraps && width && *width > 0) {
            wrap(*font, paragraph, fontSize, *width, mostLines, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        start = end + 1;
    }
    return lines;
}

float Text::getWidest(const std::vector<std::string>& lines, float fontSize) const {
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, getFont()->measure(line, fontSize));
    return widest;
}

Size Text::getNaturalSize(std::optional<float> width, std::optional<float>) {
    const auto lines = breakLines(_fontSize, width);
    // An empty text keeps the height of one line. Here each line counts in full: three at size 20
    // and line height 1.5 take 90, while `heightOf` in `fit` gives 20 * (1 + 1.5 * 2) = 80.
    return {width ? *width : getWidest(lines, _fontSize),
            std::max<size_t>(1, lines.size()) * _fontSize * _lineHeight};
}

void Text::fit() {
    if (std::exchange(_fitted, true)) return;
    float size = _fontSize;
    // The outer lines need no leading.
    const auto heightOf = [&](size_t count) {
        return size * (1 + _lineHeight * (static_cast<float>(count) - 1));
    };
    // While a long text is shrunk, the lines that fit and two more (for rounding) tell that it is too high.
    const bool shrinksToFit = _overflow == Overflow::Shrink && _wraps;
    const auto enoughToTell = [&]() -> size_t {
        // Solves `heightOf` for the count. For height 100, size 20 and line height 1.5 it gives
        // 3.67, so breaking stops after 3 + 2 = 5 lines.
        const float fitting = (getHeight() + kSlack - size) / (size * _lineHeight) + 1;
        if (!shrinksToFit || !(_lineHeight > 0) || !(fitting < kManyLines)) return kAllLines;
        return static_cast<size_t>(std::max(0.0f, fitting)) + 2;
    };
    size_t mostLines = enoughToTell();
    auto lines = breakLines(size, getWidth(), mostLines);
    const auto isTooHigh = [&] { return heightOf(lines.size()) > getHeight() + kSlack; };

    if (_overflow == Overflow::Shrink && !lines.empty()) {
        while (_wraps && isTooHigh() && size > _fontSize * kSmallestShare) {
            size *= kShrinkStep;
            // Lines are broken anew at each size, since smaller letters put more words on a line;
            // the limit grows along with them.
            lines = breakLines(size, getWidth(), mostLines = enoughToTell());
        }
        // Reaching the limit means that text may be left over, so the whole of it is broken before
        // the final measure.
        if (lines.size() >= mostLines) lines = breakLines(size, getWidth());
        // Scales what is still too wide or too high, without breaking again: a widest line of 125
        // in a box of 100 gives about 0.8. The lower bound on the divisors avoids dividing by zero
        // for blank lines, and the clamp below prevents growth.
        const float share = std::min((getWidth() + kSlack) / std::max(kSlack, getWidest(lines, size)),
                                     (getHeight() + kSlack) / std::max(kSlack, heightOf(lines.size())));
        size *= std::clamp(share, 0.0f, 1.0f);
    } else if (_overflow == Overflow::Ellipsis) {
        // Kept to know later whether lines were dropped: the last one left then gets an ellipsis
        // even if it fits. One line stays however low the box.
        const size_t all = lines.size();
        while (lines.size() > 1 && isTooHigh()) lines.pop_back();
        for (std::string& line : lines) {
            const bool hidesMore = &line == &lines.back() && lines.size() < all;
            if (hidesMore || getFont()->measure(line, size) > getWidth() + kSlack) {
                line = cutShort(*getFont(), line, size, getWidth());
            }
        }
    }

    _fittedSize = size;
    auto old = std::exchange(_lines, {});
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line with the same font and text at the same index keeps its Lettering, so a change of
        // size alone builds none anew.
        const bool isSame = i < old.size() && old[i].is(*getFont(), lines[i]);
        _lines.push_back(isSame ? std::move(old[i]) : Lettering(*getFont(), lines[i]));
    }
}

std::vector<std::string> Text::getLines() {
    fit();
    std::vector<std::string> lines;
    for (const Lettering& line : _lines) lines.push_back(line.getText());
    return lines;
}

float Text::getFittedFontSize() {
    fit();
    return _fittedSize;
}

engine::Vec2 Text::alignBlock(Size block) const {
    return {alignShare(_align) * (getWidth() - block.width),
            alignShare(_verticalAlign) * (getHeight() - block.height)};
}

void Text::draw(const Canvas& canvas) {
    fit();
    const float pitch = _fittedSize * _lineHeight;
    for (size_t i = 0; i < _lines.size(); ++i) {
        // Each line is aligned by its own width, but all share the height of the block. With a
        // pitch of 30, three lines centred in a height of 100 start at 5 and have their middles at
        // 20, 50 and 80.
        const engine::Vec2 corner = alignBlock({_lines[i].getWidth(_fittedSize), pitch * _lines.size()});
        _lines[i].draw(canvas, corner + engine::Vec2{0, pitch * (i + 0.5f)}, _fittedSize, getColor());
    }
}

Object* Text::findTouched(engine::Vec2 point) {
    // A caption must not shield what it lies on, but a link is a text that listens.
    const bool listens = hasListener(EventType::Click) || hasListener(EventType::TouchBegin);
    return listens ? Object::findTouched(point) : nullptr;
}

}  // namespace ui
