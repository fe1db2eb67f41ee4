#pragma once

#include "Model/TBXTrack.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes the tracks of the catalog.
class TrackParser : public BVJsonParser<Track> {
public:
    /// Null for a track whose id can be no folder or file of its own (`PathResolver::isMisnamed`).
    Track* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const Track* track, rapidjson::Document& document) const override;
};

}  // namespace tbx
