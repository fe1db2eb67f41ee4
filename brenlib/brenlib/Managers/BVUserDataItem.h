#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <string>
#include <variant>

/// One value of the user-data store. Its stored form is {"type": number, "value": value}.
class BVUserDataItem {
public:
    /// The position of an alternative is its type number in the file: never reorder them.
    using Content = std::variant<bool, int, float, std::int64_t, std::string>;

    BVUserDataItem() = default;
    explicit BVUserDataItem(bool value) : _content(value) {}
    explicit BVUserDataItem(int value) : _content(value) {}
    explicit BVUserDataItem(float value) : _content(value) {}
    explicit BVUserDataItem(std::int64_t value) : _content(value) {}
    /// Keeps the text up to its first NUL.
    explicit BVUserDataItem(const char* value) : _content(std::string(value)) {}
    explicit BVUserDataItem(const std::string& value) : BVUserDataItem(value.c_str()) {}
    explicit BVUserDataItem(const rapidjson::Value& stored);

    const Content& getContent() const { return _content; }
    rapidjson::Value toJson(rapidjson::Document& document) const;
    std::string valueAsString() const;

private:
    Content _content = false;
};
