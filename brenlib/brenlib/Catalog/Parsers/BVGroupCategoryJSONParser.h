/*
 * Declares the parser for links that place a category in a group, with a configurable name for the
 * deleted flag.
 */
#pragma once

#include <memory>
#include <string>

#include "brenlib/Catalog/BVGroupCategory.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

struct BVGroupCategoryJSONParserParams {
    std::string isDeletedKey = "isDeleted";
};

class BVGroupCategoryJSONParser : public BVJsonParser<BVGroupCategory> {
public:
    bool init(std::unique_ptr<BVGroupCategoryJSONParserParams> params);

    BVGroupCategory* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const BVGroupCategory* link, rapidjson::Document& document) const override;

private:
    /* Present from construction, so a parser works without `init`; a null passed there would break
       `parse`. */
    std::unique_ptr<BVGroupCategoryJSONParserParams> _params =
        std::make_unique<BVGroupCategoryJSONParserParams>();
};
