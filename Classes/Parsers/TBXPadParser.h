#pragma once

#include "Model/TBXPad.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes one entry of a pad file. Name and sample path are the caller's to set.
class PadParser : public BVJsonParser<Pad> {
public:
    Pad* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const Pad* pad, rapidjson::Document& document) const override;
};

}  // namespace tbx
