/*
 * Copies a pad's type, colour name and group between a Pad and JSON. Both directions share the
 * same three keys, so a key changed in one must change in the other.
 */
#include "Parsers/TBXPadParser.h"

#include "brenlib/Misc/BVJson.h"

namespace tbx {

Pad* PadParser::parse(const rapidjson::Value& json) const {
    auto* pad = Pad::create();
    pad->setType(BVJson::getString(json, "type"));
    pad->setColorName(BVJson::getString(json, "color"));
    pad->setGroup(BVJson::getInt(json, "group"));
    return pad;
}

// The returned value should not outlive `document`, whose allocator holds what is stored in it.
rapidjson::Value PadParser::toJson(const Pad* pad, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "type", pad->getType());
    BVJson::set(document, json, "color", pad->getColorName());
    BVJson::set(document, json, "group", pad->getGroup());
    return json;
}

}  // namespace tbx
