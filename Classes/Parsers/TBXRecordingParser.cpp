#include "Parsers/TBXRecordingParser.h"

#include "brenlib/Catalog/Parsers/BVRecordJson.h"

namespace tbx {

SoundFile* RecordingParser::parse(const rapidjson::Value& json) const {
    if (!BVRecordJson::hasSafeNames(json)) return nullptr;
    auto* recording = engine::create<SoundFile>();
    recording->setName(BVJson::getString(json, "name"));
    recording->setDate(BVJson::getString(json, "date"));
    recording->setDuration(BVJson::getString(json, "duration"));
    recording->setFilePath(BVJson::getString(json, "filePath"));
    return recording;
}

rapidjson::Value RecordingParser::toJson(const SoundFile* recording, rapidjson::Document& document) const {
    rapidjson::Value json = BVJson::object();
    BVJson::set(document, json, "name", recording->getName());
    BVJson::set(document, json, "date", recording->getDate());
    BVJson::set(document, json, "duration", recording->getDuration());
    BVJson::set(document, json, "filePath", recording->getFilePath());
    return json;
}

}  // namespace tbx
