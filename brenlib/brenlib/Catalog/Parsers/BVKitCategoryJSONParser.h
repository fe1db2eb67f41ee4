/*
 * Declares the JSON parser for `BVKitCategory` records, with the name of the deletion member kept
 * in a replaceable parameter record. `parseKitId` and `setKitId` are separate virtual steps, so a
 * subclass that overrides one should override the other to match.
 */
#pragma once

#include <memory>
#include <string>

#include "brenlib/Catalog/BVKitCategory.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

struct BVKitCategoryJSONParserParams {
    std::string isDeletedKey = "isDeleted";
};

class BVKitCategoryJSONParser : public BVJsonParser<BVKitCategory> {
public:
    bool init(std::unique_ptr<BVKitCategoryJSONParserParams> params);

    BVKitCategory* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const BVKitCategory* link, rapidjson::Document& document) const override;

    virtual std::string parseKitId(const rapidjson::Value& json) const;
    virtual void setKitId(const BVKitCategory* link, rapidjson::Document& document,
                          rapidjson::Value& json) const;

private:
    /* Starts as a default record, so the key names exist even before `init` is given others. */
    std::unique_ptr<BVKitCategoryJSONParserParams> _params =
        std::make_unique<BVKitCategoryJSONParserParams>();
};
