#pragma once

#include "Model/TBXDrumClass.h"
#include "Parsers/TBXLessonsParser.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes lesson packs.
class ClassesParser : public BVJsonParser<DrumClass> {
public:
    /// Null for a pack whose id can be no folder or file of its own (`PathResolver::isMisnamed`).
    DrumClass* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const DrumClass* pack, rapidjson::Document& document) const override;

    /// Fills the pack from a lessons document; false, with the pack unchanged, when it is none.
    bool parseLessons(DrumClass* pack, const rapidjson::Value& json) const {
        return _lessonsParser.parse(pack, json);
    }

private:
    LessonsParser _lessonsParser;
};

}  // namespace tbx
