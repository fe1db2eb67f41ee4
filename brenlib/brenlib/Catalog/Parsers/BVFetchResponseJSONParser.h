#pragma once

#include "brenlib/Catalog/BVFetchResponse.h"
#include "brenlib/Catalog/Parsers/BVCategoryJSONParser.h"
#include "brenlib/Catalog/Parsers/BVGroupCategoryJSONParser.h"
#include "brenlib/Catalog/Parsers/BVKitCategoryJSONParser.h"
#include "brenlib/Catalog/Parsers/BVKitJSONParser.h"

/// A parser for each kind of record, and the member that holds its array. Only `kitParser` must
/// be given. A key left empty is used as it is, as the member name "".
struct BVFetchResponseJSONParserParams {
    virtual ~BVFetchResponseJSONParserParams() = default;

    std::unique_ptr<BVKitJSONParser> kitParser;
    std::string kitsKey;
    std::unique_ptr<BVCategoryJSONParser> categoryParser;
    std::string categoriesKey;
    std::unique_ptr<BVKitCategoryJSONParser> kitCategoryParser;
    std::string kitCategoriesKey;
    std::unique_ptr<BVGroupCategoryJSONParser> groupCategoryParser;
    std::string groupCategoriesKey;
    std::string timestampKey;
};

/// Reads and writes a whole catalog document.
class BVFetchResponseJSONParser : public BVJsonParser<BVFetchResponse> {
public:
    explicit BVFetchResponseJSONParser(std::unique_ptr<BVFetchResponseJSONParserParams> params);

    /// Whether `json` has a timestamp or any array. `parse` would take anything else, such as a
    /// server's error message, for an empty catalog of version 0.
    bool isCatalog(const rapidjson::Value& json) const;
    /// Never null. Of two records with one id, the later is kept.
    BVFetchResponse* parse(const rapidjson::Value& json) const override;
    /// Writes into the root of `document`, leaving deleted records out; the result is an empty object.
    rapidjson::Value toJson(const BVFetchResponse* response, rapidjson::Document& document) const override;

    virtual BVFetchResponse* createObject() const;
    virtual BVFetchResponseJSONParserParams* getParams() const { return _params.get(); }

private:
    std::unique_ptr<BVFetchResponseJSONParserParams> _params;
};
