/*
 * Turns catalog entries into `PadsKit` records and back. Two members change form on the way: the
 * colour is kept both as text and as a parsed value, and the list of suggestions is joined into
 * one string that is split again for writing. Every kit made here comes from `createObject`, which
 * is why the casts from `BVKit` to `PadsKit` hold.
 */
#include "Parsers/TBXKitParser.h"

#include "Database/TBXPathResolver.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVString.h"

namespace tbx {

// Must go on making a `PadsKit` or a type derived from it, because `parse` casts the result
// without a check.
BVKit* KitParser::createObject() const {
    return engine::create<PadsKit>();
}

BVKit* KitParser::parse(const rapidjson::Value& json) const {
    auto* kit = static_cast<PadsKit*>(createObject());
    if (!kit) return nullptr;
    kit->setId(BVJson::getString(json, "id"));
    kit->setName(BVJson::getString(json, "name"));
    kit->setColorStr(BVJson::getString(json, "color"));
    // The text is kept beside the parsed colour, and `toJson` writes the text. A colour that could
    // not be read is therefore written back just as it came.
    setColor(kit, kit->getColorStr());
    kit->setSuggestion(getSuggestionsString(BVJson::getStringVector(json, "suggestions")));
    kit->setTrackId(BVJson::getString(json, "trackId"));
    kit->setSkinId(BVJson::getString(json, "skinId"));
    kit->setYoutubeUrl(BVJson::getString(json, "playlistUrl"));
    kit->setThumbnailUrl(BVJson::getString(json, "thumbnailUrl"));
    kit->setIsDeleted(BVJson::getBool(json, "isDeleted"));
    kit->setIsNew(BVJson::getBool(json, "isNew"));
    // Comes after the setters because it looks at the kit's name.
    return PathResolver::isMisnamed(kit) ? nullptr : kit;
}

rapidjson::Value KitParser::toJson(const BVKit* kit, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    toJson(static_cast<const PadsKit*>(kit), document, json);
    return json;
}

void KitParser::toJson(const PadsKit* kit, rapidjson::Document& document, rapidjson::Value& json) const {
    BVJson::set(document, json, "id", kit->getId());
    BVJson::set(document, json, "name", kit->getName());
    BVJson::set(document, json, "color", kit->getColorStr());
    BVJson::set(document, json, "isNew", kit->isNew());
    BVJson::set(document, json, "suggestions", getSuggestionsArray(kit, document));
    BVJson::set(document, json, "trackId", kit->getTrackId());
    BVJson::set(document, json, "skinId", kit->getSkinId());
    BVJson::set(document, json, "playlistUrl", kit->getYoutubeUrl());
    BVJson::set(document, json, "thumbnailUrl", kit->getThumbnailUrl());
    BVJson::set(document, json, "isDeleted", kit->isDeleted());
}

// Reads an integer id and gives it as text, so 7 becomes "7"; `setKitId` goes the other way.
std::string KitParser::parseKitId(const rapidjson::Value& json) const {
    return std::to_string(BVJson::getInt(json, "id"));
}

void KitParser::setKitId(const BVKit* kit, rapidjson::Document& document, rapidjson::Value& json) const {
    BVJson::set(document, json, "id", BVString::getInt(kit->getId()));
}

// "255;128;0" gives red 255, green 128 and blue 0. "255;128" has two pieces and returns early, so
// a new kit stays at its default 0, 0, 0.
void KitParser::setColor(PadsKit* kit, const std::string& text) {
    const std::vector<std::string> pieces = BVString::split(text, ';');
    if (pieces.size() != 3) return;
    const auto component = [&](size_t index) {
        // Components belong in 0 to 255: the cast keeps only the low eight bits, so 300 would
        // become 44.
        return static_cast<uint8_t>(BVString::getInt(pieces[index]));
    };
    kit->setColor({component(0), component(1), component(2)});
}

std::string KitParser::getSuggestionsString(const std::vector<std::string>& suggestions) {
    std::string text;
    for (const std::string& suggestion : suggestions) {
        // Compares addresses, not text, to find the first element, so a later suggestion with the
        // same text as the first still gets its separator.
        if (&suggestion != &suggestions.front()) text += ", ";
        text += suggestion;
    }
    return text;
}

// Undoes `getSuggestionsString`: "Rock, Funk" splits at the comma into "Rock" and " Funk", and
// trimming removes the space that the joining put in.
rapidjson::Value KitParser::getSuggestionsArray(const PadsKit* kit, rapidjson::Document& document) {
    rapidjson::Value array = BVJson::array();
    for (const std::string& piece : BVString::split(kit->getSuggestion(), ',')) {
        BVJson::append(document, array, BVString::trimmed(piece, " "));
    }
    return array;
}

}  // namespace tbx
