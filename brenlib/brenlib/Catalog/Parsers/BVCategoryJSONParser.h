/*
 * Declares a category parser that adapts to differing catalogs in two ways: by the member names in
 * its parameters, and by overriding how a kit reference is stored.
 */
#pragma once

#include <memory>
#include <string>

#include "brenlib/Catalog/BVCategory.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

/* The defaults apply to a parser on which `init` has not been called. To change one name, start
   from a default object, as `init` does not merge. */
struct BVCategoryJsonParserParams {
    std::string urlBackgroundKey = "backgroundUrl";
    std::string urlThumbKey = "urlThumb";
    std::string referencedKitIdKey = "referencedKitId";
    std::string referencedUrlKey = "referencedUrl";
    std::string referencedCategoryIdKey = "referencedCategoryId";
    std::string isDeletedKey = "isDeleted";
};

class BVCategoryJSONParser : public BVJsonParser<BVCategory> {
public:
    bool init(std::unique_ptr<BVCategoryJsonParserParams> params);

    BVCategory* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const BVCategory* category, rapidjson::Document& document) const override;

    /* Override this together with `setReferencedKitId`, or a written category will not read back
       with the same reference. */
    virtual std::string parseReferencedKitId(const rapidjson::Value& json) const;
    virtual void setReferencedKitId(const BVCategory* category, rapidjson::Document& document,
                                    rapidjson::Value& json) const;

private:
    std::string parseReferencedId(BVCategory::Type type, const rapidjson::Value& json) const;

    std::unique_ptr<BVCategoryJsonParserParams> _params = std::make_unique<BVCategoryJsonParserParams>();
};
