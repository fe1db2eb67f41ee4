/*
 * Turns a JSON object into a kit and a kit into a JSON object. Most member names come from
 * `_params`, but the id goes through the virtual pair `parseKitId` and `setKitId`, so a subclass
 * can store it differently without rewriting `parse` or `toJson`.
 */
#include "brenlib/Catalog/Parsers/BVKitJSONParser.h"

#include "brenlib/Misc/BVJson.h"

BVKit* BVKitJSONParser::parse(const rapidjson::Value& json) const {
    // The subclass picks the kit's class here. Null ends the parse before any setter runs, and
    // `BVRecordJson::readArray` then skips the element.
    BVKit* kit = createObject();
    if (!kit) return nullptr;
    kit->setId(parseKitId(json));
    kit->setName(BVJson::getString(json, _params->nameKey));
    kit->setAuthorName(BVJson::getString(json, _params->authorNameKey));
    kit->setMusicName(BVJson::getString(json, _params->musicNameKey));
    kit->setIsDeleted(BVJson::getBool(json, _params->isDeletedKey));
    return kit;
}

rapidjson::Value BVKitJSONParser::toJson(const BVKit* kit, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    setKitId(kit, document, json);
    BVJson::set(document, json, _params->nameKey, kit->getName());
    BVJson::set(document, json, _params->authorNameKey, kit->getAuthorName());
    BVJson::set(document, json, _params->musicNameKey, kit->getMusicName());
    return json;
}

// An override changes only the id that the kit gets: `BVRecordJson::readArrayById` still sorts by
// the literal "id" member.
std::string BVKitJSONParser::parseKitId(const rapidjson::Value& json) const {
    return BVJson::getString(json, "id");
}

void BVKitJSONParser::setKitId(const BVKit* kit, rapidjson::Document& document,
                               rapidjson::Value& json) const {
    BVJson::set(document, json, "id", kit->getId());
}
