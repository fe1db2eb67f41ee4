#pragma once

#include <string>
#include <vector>

#include "Model/TBXPadsKit.h"
#include "brenlib/Catalog/Parsers/BVKitJSONParser.h"

namespace tbx {

/// Reads and writes `PadsKit` records.
class KitParser : public BVKitJSONParser {
public:
    /// Null for a kit whose name can be no folder or file of its own (`PathResolver::isMisnamed`).
    BVKit* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const BVKit* kit, rapidjson::Document& document) const override;
    /// Adds the kit's members to an existing object.
    void toJson(const PadsKit* kit, rapidjson::Document& document, rapidjson::Value& json) const;

    /// These two treat "id" as an integer; `parse` and `toJson` treat it as a string.
    std::string parseKitId(const rapidjson::Value& json) const override;
    void setKitId(const BVKit* kit, rapidjson::Document& document, rapidjson::Value& json) const override;
    BVKit* createObject() const override;

    /// Takes "red;green;blue"; any other number of pieces leaves the colour as it was.
    static void setColor(PadsKit* kit, const std::string& text);
    static std::string getSuggestionsString(const std::vector<std::string>& suggestions);
    static rapidjson::Value getSuggestionsArray(const PadsKit* kit, rapidjson::Document& document);
};

}  // namespace tbx
