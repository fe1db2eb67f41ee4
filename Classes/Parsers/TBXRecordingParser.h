#pragma once

#include <string>

#include "Model/TBXSoundFile.h"
#include "brenlib/Catalog/Parsers/BVJsonParser.h"

namespace tbx {

/// Reads and writes the record beside a recording. One whose name is no safe file name gives null.
class RecordingParser : public BVJsonParser<SoundFile> {
public:
    SoundFile* parse(const rapidjson::Value& json) const override;
    rapidjson::Value toJson(const SoundFile* recording, rapidjson::Document& document) const override;

    /// The recording that a record of the recordings folder stands for, with the path of its audio there.
    /// Null when the record is broken or its audio is gone, as after a deletion.
    SoundFile* read(const std::string& recordPath) const;
};

}  // namespace tbx
