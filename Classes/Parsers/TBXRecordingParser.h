#pragma once

#include "Model/TBXSoundFile.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes the record beside a recording. One whose name is no safe file name gives null.
class RecordingParser : public BVJsonParser<SoundFile> {
public:
    SoundFile* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const SoundFile* recording, rapidjson::Document& document) const override;
};

}  // namespace tbx
