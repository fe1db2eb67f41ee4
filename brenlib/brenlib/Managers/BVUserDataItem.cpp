#include "brenlib/Managers/BVUserDataItem.h"

#include "brenlib/Misc/BVJson.h"

namespace {

constexpr const char* kTypeKey = "type";
constexpr const char* kValueKey = "value";

enum Type { kBool, kInt, kFloat, kInt64, kString };

BVUserDataItem::Content readContent(const rapidjson::Value& stored) {
    switch (BVJson::getInt(stored, kTypeKey, kBool)) {
        case kInt: return BVJson::getInt(stored, kValueKey);
        case kFloat: return BVJson::getFloat(stored, kValueKey);
        case kInt64: return BVJson::getLong(stored, kValueKey);
        case kString: return BVJson::getString(stored, kValueKey);
        default: return BVJson::getBool(stored, kValueKey);
    }
}

struct AsText {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(auto number) const { return std::to_string(number); }
};

}  // namespace

BVUserDataItem::BVUserDataItem(const rapidjson::Value& stored) : _content(readContent(stored)) {}

rapidjson::Value BVUserDataItem::toJson(rapidjson::Document& document) const {
    rapidjson::Value stored = BVJson::object();
    BVJson::set(document, stored, kTypeKey, static_cast<int>(_content.index()));
    std::visit([&](const auto& value) { BVJson::set(document, stored, kValueKey, value); }, _content);
    return stored;
}

std::string BVUserDataItem::valueAsString() const {
    return std::visit(AsText(), _content);
}
