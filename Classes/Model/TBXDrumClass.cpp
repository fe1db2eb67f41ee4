/*
 * Translates a drum class's difficulty and update mode between text and numbers, using the
 * position of a name in its table as the value. The tables must therefore keep the order of the
 * matching constants.
 */
#include "Model/TBXDrumClass.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

// Indexed by value; the first of each is the default.
constexpr std::string_view kUpdateNames[] = {"none", "lessons", "package", "both"};
constexpr std::string_view kDifficultyNames[] = {"beginner", "intermediate", "expert"};

// A value past the end of the table gives its first name instead of reading out of bounds.
std::string nameOf(size_t value, std::span<const std::string_view> names) {
    return std::string(names[value < names.size() ? value : 0]);
}

// The match is exact and case-sensitive: "expert" gives 2, while "Expert" gives nothing.
std::optional<uint32_t> valueOf(std::string_view name, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return found - names.begin();
}

}  // namespace

DrumClass* DrumClass::create() {
    return engine::create<DrumClass>();
}

std::string DrumClass::getPresentationName() const {
    return _name + " (" + getDifficultyString() + ")";
}

std::string DrumClass::getDifficultyString() const {
    return nameOf(static_cast<size_t>(_difficulty), kDifficultyNames);
}

// An unknown name is logged and replaces the earlier difficulty with `Beginner`.
void DrumClass::setDifficulty(const std::string& name) {
    const auto value = valueOf(name, kDifficultyNames);
    if (!value)
        BVDebug::log("DrumClass::setDifficulty", "Difficulty not on map, class: " + _name + " key: " + name,
                     true);
    _difficulty = value ? static_cast<Difficulty>(*value) : Difficulty::Beginner;
}

std::string DrumClass::getUpdateString() const {
    return nameOf(_update, kUpdateNames);
}

void DrumClass::setUpdate(const std::string& name) {
    const auto value = valueOf(name, kUpdateNames);
    if (!value)
        BVDebug::log("DrumClass::setUpdate", "Update not on map, class: " + _name + " key: " + name, true);
    // An unknown name does not keep the earlier value either; it becomes `NONE`.
    _update = value.value_or(NONE);
}

}  // namespace tbx
