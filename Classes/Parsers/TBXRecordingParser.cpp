/*
 * Turns recordings into JSON records and back, and finds the audio that belongs to a record on
 * disk. Reading a file goes through `parse`, so the name check there also covers records found in
 * the folder. The stored path survives a round trip, but `read` takes nothing from it except the
 * extension.
 */
#include "Parsers/TBXRecordingParser.h"

#include "Database/TBXPathResolver.h"
#include "brenlib/Catalog/Parsers/BVRecordJson.h"
#include "brenlib/Misc/BVFile.h"
#include "engine/FileUtils.h"

namespace tbx {

SoundFile* RecordingParser::parse(const rapidjson::Value& json) const {
    // Checked before anything is built, because `read` makes a file path out of the name.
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

SoundFile* RecordingParser::read(const std::string& recordPath) const {
    rapidjson::Document record;
    // A file that is not valid JSON and a record that `parse` refuses both end as null here.
    SoundFile* recording = BVJson::parseFile(recordPath, record) ? parse(record) : nullptr;
    if (!recording) return nullptr;

    // Not the stored path: the writable folder can move between installations.
    const std::string audioPath = PathResolver::current()->getRecordingFilePath(
        recording->getName(), engine::FileUtils::getFileExtension(recording->getFilePath()));
    recording->setFilePath(audioPath);
    return BVFile::exists(audioPath) ? recording : nullptr;
}

}  // namespace tbx
