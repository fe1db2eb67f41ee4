#include "brenlib/Catalog/Parsers/BVRecordJson.h"

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVPath.h"

bool BVRecordJson::hasSafeNames(const rapidjson::Value& record) {
    if (!record.IsObject()) return true;
    for (const char* key : {"id", "name"}) {
        // Read raw: BVJson's getters end a string at its first NUL, and would hide it.
        const auto member = record.FindMember(key);
        if (member == record.MemberEnd() || !member->value.IsString()) continue;
        if (BVPath::staysInside({member->value.GetString(), member->value.GetStringLength()})) continue;

        BVDebug::warn(
            BV_TAG,
            std::string("Refused a record with an unsafe ") + key + ": " + BVJson::toString(member->value),
            true);
        return false;
    }
    return true;
}

void BVRecordJson::save(const rapidjson::Document& document, const std::string& path) {
    if (!path.empty() && BVDirectory::create(BVPath::removeLastComponent(path))) BVJson::save(document, path);
}
