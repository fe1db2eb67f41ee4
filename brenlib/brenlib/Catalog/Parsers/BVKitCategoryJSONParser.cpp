/*
 * Converts the links between kits and categories to and from JSON. The kit id goes through a pair
 * of methods of its own, while the other members are handled in place.
 */
#include "brenlib/Catalog/Parsers/BVKitCategoryJSONParser.h"

#include "brenlib/Misc/BVJson.h"

bool BVKitCategoryJSONParser::init(std::unique_ptr<BVKitCategoryJSONParserParams> params) {
    _params = std::move(params);
    return true;
}

BVKitCategory* BVKitCategoryJSONParser::parse(const rapidjson::Value& json) const {
    auto* link = engine::create<BVKitCategory>();
    link->setId(BVJson::getString(json, "id"));
    link->setCategoryId(BVJson::getString(json, "categoryId"));
    link->setKitId(parseKitId(json));
    link->setOrder(BVJson::getInt(json, "order"));
    link->setIsDeleted(BVJson::getBool(json, _params->isDeletedKey));
    return link;
}

// Whether the link is deleted is not recorded, so the caller has to filter first, as the catalog
// writer does.
rapidjson::Value BVKitCategoryJSONParser::toJson(const BVKitCategory* link,
                                                 rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", link->getId());
    BVJson::set(document, json, "categoryId", link->getCategoryId());
    setKitId(link, document, json);
    BVJson::set(document, json, "order", link->getOrder());
    return json;
}

// Reads the member that `setKitId` writes. The two must agree on its name and form, or stored
// links lose their kit when they are loaded again.
std::string BVKitCategoryJSONParser::parseKitId(const rapidjson::Value& json) const {
    return BVJson::getString(json, "kitId");
}

void BVKitCategoryJSONParser::setKitId(const BVKitCategory* link, rapidjson::Document& document,
                                       rapidjson::Value& json) const {
    BVJson::set(document, json, "kitId", link->getKitId());
}
