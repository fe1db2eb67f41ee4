#pragma once

#include "Model/TBXSkin.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes the skins of the catalog.
class SkinParser : public BVJsonParser<Skin> {
public:
    Skin* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const Skin* skin, rapidjson::Document& document) const override;
};

}  // namespace tbx
