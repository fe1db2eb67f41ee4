#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/Geometry.h"
#include "ui/Types.h"

namespace ui {

/// Carries a Value out of, or into, the member that it is called with. One switch in each class thus serves
/// both reading and writing its properties.
class Field {
public:
    /// For reading.
    Field() = default;
    /// For writing.
    explicit Field(Value value) : _value(std::move(value)), _writes(true) {}

    bool writes() const { return _writes; }
    bool changed() const { return _changed; }
    Value& value() { return _value; }

    /// Numbers, flags and choices.
    template <class T>
    requires std::is_scalar_v<T>
    void operator()(T& member) {
        using Plain = std::conditional_t<std::is_enum_v<T>, int, T>;
        carry(member, static_cast<T>(static_cast<Plain>(number(0))), {{static_cast<float>(member)}});
    }

    void operator()(std::string& member) { carry(member, _value.text, {{}, member}); }
    void operator()(std::array<float, 4>& member) { carry(member, _value.numbers, {member}); }

    void operator()(Length& member) {
        carry(member, {number(0), number(1), number(2), number(3) == 1},
              {{member.units, member.ofFrame, member.ofSelf, member.natural ? 1.0f : 0.0f}});
    }

    void operator()(Margin& member) {
        carry(member, {number(0), number(1), number(2), number(3)},
              {{member.left, member.top, member.right, member.bottom}});
    }

    void operator()(engine::Color& member) { carry(member, color(), valueOf(member)); }

    /// A colour that is not set reads as `fallback`, marked so that writing it back unsets the colour again.
    void operator()(std::optional<engine::Color>& member, engine::Color fallback) {
        Value read = valueOf(member.value_or(fallback));
        if (!member) read.text = "unset";
        carry(member, _value.text.empty() ? std::optional(color()) : std::nullopt, read);
    }

private:
    template <class T>
    void carry(T& member, const std::type_identity_t<T>& written, const Value& read) {
        if (_writes) {
            _changed = member != written;
            member = written;
        } else {
            _value = read;
        }
    }

    float number(size_t index) const { return _value.numbers[index]; }

    engine::Color color() const {
        const auto level = [&](size_t i) {
            return static_cast<uint8_t>(std::clamp(number(i), 0.0f, 255.0f) + 0.5f);
        };
        return {level(0), level(1), level(2), level(3)};
    }

    static Value valueOf(engine::Color color) {
        return {{1.0f * color.r, 1.0f * color.g, 1.0f * color.b, 1.0f * color.a}};
    }

    Value _value;
    bool _writes = false;
    bool _changed = false;
};

}  // namespace ui
