/*
 * Declares the kit parser, whose JSON member names sit in a parameter record that can be swapped
 * as a whole. A subclass must supply `createObject`, and may override the id pair.
 */
#pragma once

#include <memory>
#include <string>

#include "brenlib/Catalog/BVKit.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

struct BVKitJSONParserParams {
    std::string nameKey = "name";
    std::string authorNameKey = "authorName";
    std::string musicNameKey = "musicName";
    std::string isDeletedKey = "isDeleted";
};

/// Reads and writes kits. Each app derives from it to say which class its kits have.
class BVKitJSONParser : public BVJsonParser<BVKit> {
public:
    // The record must not be null, because `parse` and `toJson` read the key names from it without
    // a test. It replaces all the names, so set it before the first parse.
    void setParams(std::unique_ptr<BVKitJSONParserParams> params) { _params = std::move(params); }

    BVKit* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const BVKit* kit, rapidjson::Document& document) const override;

    virtual std::string parseKitId(const rapidjson::Value& json) const;
    virtual void setKitId(const BVKit* kit, rapidjson::Document& document, rapidjson::Value& json) const;
    virtual BVKit* createObject() const = 0;

private:
    std::unique_ptr<BVKitJSONParserParams> _params = std::make_unique<BVKitJSONParserParams>();
};
