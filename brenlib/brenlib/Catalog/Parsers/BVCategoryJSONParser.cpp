/*
 * Converts categories between JSON and records, with some member names taken from `_params` and
 * the rest fixed. The type steers the conversion: it decides which of three members holds the
 * referenced id, both when reading and when writing. Kit references pass through two virtual
 * methods, so a subclass can store them in another form.
 */
#include "brenlib/Catalog/Parsers/BVCategoryJSONParser.h"

#include "brenlib/Misc/BVJson.h"

namespace {

using Type = BVCategory::Type;

// A number that is not listed, 0 and 7 included, becomes `Plain`, so a parsed category is never
// `Unset`. An unknown type is therefore written back as 1, not as the number that was read.
Type typeFrom(int number) {
    for (Type type : {Type::Layout2, Type::Layout3, Type::Layout100, Type::KitReference,
                      Type::CategoryReference, Type::UrlReference}) {
        if (number == static_cast<int>(type)) return type;
    }
    return Type::Plain;
}

}  // namespace

// Replaces the whole set of names. It must not be null, since parsing and writing use it
// unchecked.
bool BVCategoryJSONParser::init(std::unique_ptr<BVCategoryJsonParserParams> params) {
    _params = std::move(params);
    return true;
}

BVCategory* BVCategoryJSONParser::parse(const rapidjson::Value& json) const {
    auto* category = engine::create<BVCategory>();
    category->setId(BVJson::getString(json, "id"));
    category->setName(BVJson::getString(json, "name"));
    category->setType(typeFrom(BVJson::getInt(json, "type")));
    // The type has to be set before this, because it is read back to choose the member.
    category->setReferencedId(parseReferencedId(category->getType(), json));
    category->setShowInFeed(BVJson::getBool(json, "showInFeed"));
    category->setOrder(BVJson::getInt(json, "order"));
    category->setURLThumb(BVJson::getString(json, _params->urlThumbKey));
    category->setURLBackground(BVJson::getString(json, _params->urlBackgroundKey));
    category->setIsAcendingOrder(BVJson::getBool(json, "sortAscending"));
    category->setIsDeleted(BVJson::getBool(json, _params->isDeletedKey));
    return category;
}

// The deleted flag is not written, so a deleted category would come back as a live one.
// `BVFetchResponseJSONParser` filters such records out before they get here.
rapidjson::Value BVCategoryJSONParser::toJson(const BVCategory* category,
                                              rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", category->getId());
    BVJson::set(document, json, "name", category->getName());
    BVJson::set(document, json, "showInFeed", category->getShowInFeed());
    BVJson::set(document, json, "order", category->getOrder());
    BVJson::set(document, json, _params->urlThumbKey, category->getURLThumb());
    BVJson::set(document, json, _params->urlBackgroundKey, category->getURLBackground());
    BVJson::set(document, json, "sortAscending", category->getIsAcendingOrder());
    BVJson::set(document, json, "type", static_cast<int>(category->getType()));

    const std::string& reference = category->getReferencedId();
    // A plain or layout category has no member for a reference, so an id set on one is dropped
    // here, just as `parseReferencedId` gives such a category an empty one.
    switch (category->getType()) {
        case Type::KitReference: setReferencedKitId(category, document, json); break;
        case Type::CategoryReference:
            BVJson::set(document, json, _params->referencedCategoryIdKey, reference);
            break;
        case Type::UrlReference: BVJson::set(document, json, _params->referencedUrlKey, reference); break;
        default: break;
    }
    return json;
}

std::string BVCategoryJSONParser::parseReferencedId(Type type, const rapidjson::Value& json) const {
    switch (type) {
        case Type::KitReference: return parseReferencedKitId(json);
        case Type::CategoryReference: return BVJson::getString(json, _params->referencedCategoryIdKey);
        case Type::UrlReference: return BVJson::getString(json, _params->referencedUrlKey);
        default: return {};
    }
}

std::string BVCategoryJSONParser::parseReferencedKitId(const rapidjson::Value& json) const {
    return BVJson::getString(json, _params->referencedKitIdKey);
}

void BVCategoryJSONParser::setReferencedKitId(const BVCategory* category, rapidjson::Document& document,
                                              rapidjson::Value& json) const {
    BVJson::set(document, json, _params->referencedKitIdKey, category->getReferencedId());
}
