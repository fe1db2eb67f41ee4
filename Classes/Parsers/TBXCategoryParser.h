#pragma once

#include "Model/TBXCategory.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes the track categories of the catalog.
class CategoryParser : public BVJsonParser<Category> {
public:
    Category* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const Category* category, rapidjson::Document& document) const override;
};

}  // namespace tbx
