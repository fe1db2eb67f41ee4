/*
 * Reads the app's whole catalog into a `FetchResponse` and writes it back. The base class makes
 * the response and handles its share first; then skins, lesson packs, categories and tracks are
 * each read into their own table with the parser and member name from the params. The downcasts
 * rest on two rules kept here: `createObject` makes a `FetchResponse`, and the constructor takes
 * only `FetchResponseJSONParserParams`.
 */
#include "Parsers/TBXFetchResponseJSONParser.h"

#include "brenlib/Catalog/Parsers/BVRecordJson.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

// Makes the callback that stores each record. `try_emplace` leaves an existing key alone, so of
// records with ids "a", "a", "b" the second "a" is dropped. The callback reads the record's id, so
// it must not be given null, and it refers to the table, so the table must outlive it.
template <typename Record>
auto keepingFirstIn(Table<Record>& table) {
    // Records come in id order, so the hint makes each insertion constant.
    return [&table](Record* record) { table.try_emplace(table.end(), record->getId(), record); };
}

}  // namespace

std::unique_ptr<FetchResponseJSONParserParams> FetchResponseJSONParserParams::forCatalog() {
    auto params = std::make_unique<FetchResponseJSONParserParams>();
    params->kitParser = std::make_unique<KitParser>();
    params->kitsKey = "kits";
    params->timestampKey = "timestamp";
    params->skinParser = std::make_unique<SkinParser>();
    params->skinsKey = "skins";
    params->classesParser = std::make_unique<ClassesParser>();
    // The same name occurs at two levels: in the catalog "classes" lists the packs, and inside a
    // pack "classes" lists its lessons.
    params->classesKey = "classes";
    params->trackCategoryParser = std::make_unique<CategoryParser>();
    params->trackCategoriesKey = "categories";
    params->trackParser = std::make_unique<TrackParser>();
    params->tracksKey = "tracks";
    return params;
}

FetchResponseJSONParser::FetchResponseJSONParser(std::unique_ptr<FetchResponseJSONParserParams> params)
    : BVFetchResponseJSONParser(std::move(params)) {}

// The base's `parse` relies on this override for the cast to `FetchResponse` in the methods below
// to hold.
BVFetchResponse* FetchResponseJSONParser::createObject() const {
    return FetchResponse::create();
}

// The cast is valid because the constructor accepts no other type of params. It hides the base's
// type, so callers here reach the added parsers and keys directly.
FetchResponseJSONParserParams* FetchResponseJSONParser::getParams() const {
    return static_cast<FetchResponseJSONParserParams*>(BVFetchResponseJSONParser::getParams());
}

BVFetchResponse* FetchResponseJSONParser::parse(const rapidjson::Value& json) const {
    BVDebug::log("TBXFetchJSONParser", "starting parse fetch document");
    // Must come first: it supplies the response whose tables the calls below fill.
    BVFetchResponse* response = BVFetchResponseJSONParser::parse(json);
    auto& catalog = static_cast<FetchResponse&>(*response);
    const FetchResponseJSONParserParams& params = *getParams();
    BVRecordJson::readArrayById(json, params.skinsKey, *params.skinParser, keepingFirstIn(catalog.skins));
    BVRecordJson::readArrayById(json, params.classesKey, *params.classesParser,
                                keepingFirstIn(catalog.classes));
    BVRecordJson::readArrayById(json, params.trackCategoriesKey, *params.trackCategoryParser,
                                keepingFirstIn(catalog.trackCategories));
    BVRecordJson::readArrayById(json, params.tracksKey, *params.trackParser, keepingFirstIn(catalog.tracks));
    return response;
}

rapidjson::Value FetchResponseJSONParser::toJson(const BVFetchResponse* response,
                                                 rapidjson::Document& document) const {
    // The base's part is written into `document`, so its return value is not needed.
    BVFetchResponseJSONParser::toJson(response, document);
    const auto& catalog = static_cast<const FetchResponse&>(*response);
    const FetchResponseJSONParserParams& params = *getParams();
    // Accepts every record, so the four tables are written whole, with no filter.
    const auto all = [](const auto&) { return true; };
    BVRecordJson::writeArray(document, params.skinsKey, catalog.skins, *params.skinParser, all);
    BVRecordJson::writeArray(document, params.classesKey, catalog.classes, *params.classesParser, all);
    BVRecordJson::writeArray(document, params.trackCategoriesKey, catalog.trackCategories,
                             *params.trackCategoryParser, all);
    BVRecordJson::writeArray(document, params.tracksKey, catalog.tracks, *params.trackParser, all);
    // The catalog has gone into `document` itself. The returned value is just an empty object, so
    // callers must take their output from the document.
    return BVJson::object();
}

}  // namespace tbx
