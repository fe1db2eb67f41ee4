#pragma once

#include "Model/TBXFetchResponse.h"
#include "Parsers/TBXCategoryParser.h"
#include "Parsers/TBXClassesParser.h"
#include "Parsers/TBXKitParser.h"
#include "Parsers/TBXSkinParser.h"
#include "Parsers/TBXTrackParser.h"
#include "brenlib/Catalog/Parsers/BVFetchResponseJSONParser.h"

namespace tbx {

struct FetchResponseJSONParserParams : BVFetchResponseJSONParserParams {
    /// The parsers and member names of the app's catalog (docs/catalog.md).
    static std::unique_ptr<FetchResponseJSONParserParams> forCatalog();

    std::unique_ptr<SkinParser> skinParser;
    std::unique_ptr<ClassesParser> classesParser;
    std::unique_ptr<CategoryParser> trackCategoryParser;
    std::unique_ptr<TrackParser> trackParser;
    std::string skinsKey;
    std::string classesKey;
    std::string trackCategoriesKey;
    std::string tracksKey;
};

/// Reads and writes the app's catalog document; every response it makes is a `FetchResponse`.
/// Of two skins, packs, categories or tracks with one id, the first is kept.
class FetchResponseJSONParser : public BVFetchResponseJSONParser {
public:
    explicit FetchResponseJSONParser(std::unique_ptr<FetchResponseJSONParserParams> params);

    BVFetchResponse* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const BVFetchResponse* response, rapidjson::Document& document) const override;
    BVFetchResponse* createObject() const override;
    FetchResponseJSONParserParams* getParams() const override;

    ClassesParser* getLessonsParser() const { return getParams()->classesParser.get(); }
};

}  // namespace tbx
