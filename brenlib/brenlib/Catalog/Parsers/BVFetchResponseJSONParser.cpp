/*
 * Reads a catalog document into four tables of records and writes it back, handing each record to
 * the parser for its kind. The parameters supply those parsers and the names of the arrays, so one
 * class serves differently named documents. Reading keeps deleted records, while writing leaves
 * them out.
 */
#include "brenlib/Catalog/Parsers/BVFetchResponseJSONParser.h"

#include <algorithm>

#include "brenlib/Catalog/Parsers/BVRecordJson.h"
#include "brenlib/Misc/BVDebug.h"

namespace {

template <typename Parser>
void createIfMissing(std::unique_ptr<Parser>& parser) {
    if (!parser) parser = std::make_unique<Parser>();
}

// The callback files a record under its id, so the id must be set by then. The table's counted
// reference is what keeps the autoreleased record alive.
template <typename Record>
auto replacingIn(engine::Map<std::string, Record>& table) {
    return [&table](Record* record) { table[record->getId()] = record; };
}

}  // namespace

// `params` must not be null. `kitParser` gets no default here, and `parse` and `toJson`
// dereference it unchecked.
BVFetchResponseJSONParser::BVFetchResponseJSONParser(std::unique_ptr<BVFetchResponseJSONParserParams> params)
    : _params(std::move(params)) {
    createIfMissing(_params->categoryParser);
    createIfMissing(_params->kitCategoryParser);
    createIfMissing(_params->groupCategoryParser);
}

BVFetchResponse* BVFetchResponseJSONParser::createObject() const {
    return engine::create<BVFetchResponse>();
}

bool BVFetchResponseJSONParser::isCatalog(const rapidjson::Value& json) const {
    // The object check comes first because RapidJSON allows a walk over members on objects only.
    // For example, {"error": "x"} is refused for want of an array or a timestamp, while an object
    // with one empty array passes.
    if (!json.IsObject()) return false;
    return BVJson::hasNumber(json, _params->timestampKey) ||
           std::any_of(json.MemberBegin(), json.MemberEnd(),
                       [](const auto& member) { return member.value.IsArray(); });
}

BVFetchResponse* BVFetchResponseJSONParser::parse(const rapidjson::Value& json) const {
    BVDebug::log("FetchJSONParser", "starting parse fetch document");
    const BVFetchResponseJSONParserParams& params = *_params;
    BVFetchResponse* response = createObject();
    BVRecordJson::readArray(json, params.kitsKey, *params.kitParser, replacingIn(response->kits));
    BVRecordJson::readArray(json, params.categoriesKey, *params.categoryParser,
                            replacingIn(response->categories));
    BVRecordJson::readArray(json, params.kitCategoriesKey, *params.kitCategoryParser,
                            replacingIn(response->kitCategories));
    BVRecordJson::readArray(json, params.groupCategoriesKey, *params.groupCategoryParser,
                            replacingIn(response->groupCategories));
    response->timestamp = BVJson::getLong(json, params.timestampKey);
    return response;
}

rapidjson::Value BVFetchResponseJSONParser::toJson(const BVFetchResponse* response,
                                                   rapidjson::Document& document) const {
    const BVFetchResponseJSONParserParams& params = *_params;
    // Two filters are needed because a kit names its getter differently from the other records.
    // Each record is judged by its own flag alone, so a live link to a deleted kit is still
    // written.
    const auto isLiveKit = [](const BVKit& kit) { return !kit.isDeleted(); };
    const auto isLive = [](const auto& record) { return !record.getIsDeleted(); };
    BVRecordJson::writeArray(document, params.kitsKey, response->kits, *params.kitParser, isLiveKit);
    BVRecordJson::writeArray(document, params.categoriesKey, response->categories, *params.categoryParser,
                             isLive);
    BVRecordJson::writeArray(document, params.kitCategoriesKey, response->kitCategories,
                             *params.kitCategoryParser, isLive);
    BVRecordJson::writeArray(document, params.groupCategoriesKey, response->groupCategories,
                             *params.groupCategoryParser, isLive);
    BVJson::set(document, params.timestampKey, response->timestamp);
    return BVJson::object();
}
