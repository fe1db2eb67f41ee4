/*
 * Maps a track category to and from a JSON object. Both methods use the same member names and
 * types, so what `toJson` writes `parse` can read back. A member added to one must be added to the
 * other, or it is lost on the way.
 */
#include "Parsers/TBXCategoryParser.h"

#include "brenlib/Misc/BVJson.h"

namespace tbx {

Category* CategoryParser::parse(const rapidjson::Value& json) const {
    auto* category = Category::create();
    category->setId(BVJson::getString(json, "id"));
    category->setName(BVJson::getString(json, "name"));
    category->setColor(BVJson::getString(json, "color"));
    category->setOrder(BVJson::getInt(json, "order"));
    category->setIsNew(BVJson::getBool(json, "isNew"));
    return category;
}

// The object is built with the help of `document`, so put it into that document and no other.
rapidjson::Value CategoryParser::toJson(const Category* category, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", category->getId());
    BVJson::set(document, json, "name", category->getName());
    BVJson::set(document, json, "color", category->getColor());
    BVJson::set(document, json, "order", category->getOrder());
    BVJson::set(document, json, "isNew", category->isNew());
    return json;
}

}  // namespace tbx
