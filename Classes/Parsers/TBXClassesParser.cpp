/*
 * Turns a catalog entry into a lesson pack and back. The pack's own members are handled here,
 * while its lessons go through `LessonsParser`, which reads and writes them under "classes" in the
 * same object. The id is judged last, so a refused pack has been read in full by then.
 */
#include "Parsers/TBXClassesParser.h"

#include "Database/TBXPathResolver.h"
#include "brenlib/Misc/BVJson.h"

namespace tbx {

DrumClass* ClassesParser::parse(const rapidjson::Value& json) const {
    auto* pack = DrumClass::create();
    pack->setId(BVJson::getString(json, "id"));
    pack->setName(BVJson::getString(json, "name"));
    pack->setThumbnailUrl(BVJson::getString(json, "thumbnailUrl"));
    pack->setPreviewUrl(BVJson::getString(json, "previewUrl"));
    pack->setOrder(BVJson::getInt(json, "order"));
    pack->setBpm(BVJson::getFloat(json, "bpm"));
    pack->setNumberOfClasses(BVJson::getInt(json, "numberOfClasses"));
    pack->setIsNew(BVJson::getBool(json, "isNew"));
    pack->setKitId(BVJson::getString(json, "kitId"));
    pack->setLessonsUpdatedAt(BVJson::getString(json, "lessonsUpdatedAt"));
    pack->setPackageUpdatedAt(BVJson::getString(json, "packageUpdatedAt"));
    // These two are set by name, and an unknown name is logged. Skipping absent members avoids
    // that lookup and leaves the defaults, `NONE` and `Beginner`.
    if (BVJson::exists(json, "update")) pack->setUpdate(BVJson::getString(json, "update"));
    if (BVJson::exists(json, "difficulty")) pack->setDifficulty(BVJson::getString(json, "difficulty"));
    // The result is ignored because an entry may come without lessons. The pack then has an empty
    // list, and `getNumberOfClasses` falls back on the announced number set above.
    parseLessons(pack, json);
    // Needs the id set above, since that is what the check looks at.
    return PathResolver::isMisnamed(pack) ? nullptr : pack;
}

rapidjson::Value ClassesParser::toJson(const DrumClass* pack, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", pack->getId());
    BVJson::set(document, json, "name", pack->getName());
    BVJson::set(document, json, "thumbnailUrl", pack->getThumbnailUrl());
    BVJson::set(document, json, "previewUrl", pack->getPreviewUrl());
    BVJson::set(document, json, "order", pack->getOrder());
    BVJson::set(document, json, "bpm", pack->getBpm());
    // Writes the announced number, not `getNumberOfClasses`, so that the catalog's own figure
    // survives: with 12 announced and 10 lessons fetched, this writes 12 where the other would
    // give 10.
    BVJson::set(document, json, "numberOfClasses", pack->getAnnouncedNumberOfClasses());
    BVJson::set(document, json, "isNew", pack->isNew());
    BVJson::set(document, json, "kitId", pack->getKitId());
    BVJson::set(document, json, "lessonsUpdatedAt", pack->getLessonsUpdatedAt());
    BVJson::set(document, json, "packageUpdatedAt", pack->getPackageUpdatedAt());
    BVJson::set(document, json, "update", pack->getUpdateString());
    BVJson::set(document, json, "difficulty", pack->getDifficultyString());
    // An array is written even for a pack without lessons; reading it back gives an empty list
    // again.
    BVJson::set(document, json, "classes", _lessonsParser.getClassesArray(pack, document));
    return json;
}

}  // namespace tbx
