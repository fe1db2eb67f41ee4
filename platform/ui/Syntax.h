#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ui/Description.h"

/// The vocabulary of descriptions: attributes, and the values that need no package to be read.
namespace ui::syntax {

enum class Type {
    Number,
    Color,
    Position,
    Extent,
    Insets,
    // From here on, values cannot be interpolated.
    Choice,
    Raw,
    Text,
    Font,
    Picture,
    Sound,
    Component,
    Pages,
};

struct Attribute {
    std::string_view name;
    Property property;
    Type type;
    /// A bit for each Kind that takes it.
    unsigned kinds;
    /// The words of a Choice, in the order of its enum.
    std::string_view choices = {};

    bool suits(Kind kind) const { return (kinds >> static_cast<int>(kind)) & 1; }
    bool interpolates() const { return type < Type::Choice; }
};

/// The attribute of that name; both halves of a pair such as `size`; nothing for an unknown name.
std::vector<const Attribute*> findAttributes(std::string_view name);
const Attribute& attributeOf(Property property);

/// The trimmed pieces between separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);
std::vector<std::string_view> words(std::string_view text);

std::optional<float> parseNumber(std::string_view text);
std::optional<int> parseInteger(std::string_view text);
std::optional<int> parseChoice(std::string_view text, std::string_view choices);
std::optional<Value> parseLength(std::string_view text, bool isPosition);
/// `count` numbers between commas; a single one stands for all, and two for four (horizontal, vertical).
std::optional<Value> parseNumbers(std::string_view text, size_t count);
/// A colour that is not an item of a package.
std::optional<Value> parseLiteralColor(std::string_view text);

/// Letters, digits and "_-@": safe as a step of a path and as a file name.
bool isName(std::string_view text);
/// Names a file of the folder in which it is looked up, and no other.
bool isPlainFileName(std::string_view text);

/// The index of a page given by name or by index.
std::optional<int> findPage(std::span<const std::string> pages, std::string_view page);

/// Turns the two characters "\n" into a line break.
std::string unescape(std::string_view text);

}  // namespace ui::syntax
