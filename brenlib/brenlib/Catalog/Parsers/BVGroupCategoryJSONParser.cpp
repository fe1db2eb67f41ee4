/*
 * Converts the links between groups and categories to and from JSON. Parsing fills in the two ids
 * and leaves the pointers null.
 */
#include "brenlib/Catalog/Parsers/BVGroupCategoryJSONParser.h"

#include "brenlib/Misc/BVJson.h"

bool BVGroupCategoryJSONParser::init(std::unique_ptr<BVGroupCategoryJSONParserParams> params) {
    _params = std::move(params);
    return true;
}

BVGroupCategory* BVGroupCategoryJSONParser::parse(const rapidjson::Value& json) const {
    auto* link = engine::create<BVGroupCategory>();
    link->setId(BVJson::getString(json, "id"));
    link->setGroupId(BVJson::getString(json, "groupId"));
    link->setCategoryId(BVJson::getString(json, "categoryId"));
    link->setOrder(BVJson::getInt(json, "order"));
    // Of the members read here, this is the one whose name can be configured.
    link->setIsDeleted(BVJson::getBool(json, _params->isDeletedKey));
    return link;
}

// The deleted flag is left out, so only live links should be passed in; a deleted one would read
// back as live.
rapidjson::Value BVGroupCategoryJSONParser::toJson(const BVGroupCategory* link,
                                                   rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", link->getId());
    BVJson::set(document, json, "groupId", link->getGroupId());
    BVJson::set(document, json, "categoryId", link->getCategoryId());
    BVJson::set(document, json, "order", link->getOrder());
    return json;
}
