/*
 * Copies the catalog fields of a skin between a Skin and JSON, key for key. Unlike a track, a skin
 * is not checked, so `parse` gives an object for whatever entry it gets.
 */
#include "Parsers/TBXSkinParser.h"

#include "brenlib/Misc/BVJson.h"

namespace tbx {

Skin* SkinParser::parse(const rapidjson::Value& json) const {
    auto* skin = Skin::create();
    skin->setId(BVJson::getString(json, "id"));
    skin->setName(BVJson::getString(json, "name"));
    skin->setThumbUrl(BVJson::getString(json, "thumbUrl"));
    skin->setPackageUrl(BVJson::getString(json, "packageUrl"));
    skin->setOrder(BVJson::getInt(json, "order"));
    skin->setIsNew(BVJson::getBool(json, "isNew"));
    return skin;
}

// Mirrors `parse`: a field added to one has to be added to the other under the same key, or it is
// lost on a round trip.
rapidjson::Value SkinParser::toJson(const Skin* skin, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", skin->getId());
    BVJson::set(document, json, "name", skin->getName());
    BVJson::set(document, json, "thumbUrl", skin->getThumbUrl());
    BVJson::set(document, json, "packageUrl", skin->getPackageUrl());
    BVJson::set(document, json, "order", skin->getOrder());
    BVJson::set(document, json, "isNew", skin->isNew());
    return json;
}

}  // namespace tbx
