/*
 * Copies the catalog fields of a track between a Track and JSON, and refuses a track whose id
 * cannot name its files. The track's sound on the device is no part of the JSON.
 */
#include "Parsers/TBXTrackParser.h"

#include "Database/TBXPathResolver.h"
#include "brenlib/Misc/BVJson.h"

namespace tbx {

Track* TrackParser::parse(const rapidjson::Value& json) const {
    auto* track = Track::create();
    track->setId(BVJson::getString(json, "id"));
    track->setName(BVJson::getString(json, "name"));
    track->setAuthor(BVJson::getString(json, "author"));
    track->setColor(BVJson::getString(json, "color"));
    track->setBpm(BVJson::getFloat(json, "bpm"));
    track->setCategoryId(BVJson::getString(json, "categoryId"));
    track->setAudioUrl(BVJson::getString(json, "audioUrl"));
    track->setOrder(BVJson::getInt(json, "order"));
    // Comes last because the check takes a filled track and so needs the id set above. Callers
    // must expect null and leave such an entry out.
    return PathResolver::isMisnamed(track) ? nullptr : track;
}

// Writes the same eight keys that `parse` reads, without repeating its check of the id.
rapidjson::Value TrackParser::toJson(const Track* track, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "id", track->getId());
    BVJson::set(document, json, "name", track->getName());
    BVJson::set(document, json, "author", track->getAuthor());
    BVJson::set(document, json, "color", track->getColor());
    BVJson::set(document, json, "bpm", track->getBpm());
    BVJson::set(document, json, "categoryId", track->getCategoryId());
    BVJson::set(document, json, "audioUrl", track->getAudioUrl());
    BVJson::set(document, json, "order", track->getOrder());
    return json;
}

}  // namespace tbx
