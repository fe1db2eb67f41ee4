#include "brenlib/Catalog/Parsers/BVRecordJson.h"

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVPath.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

/// Sorts by id while rarely reaching into the document: the first eight bytes, packed so that
/// their order as a number is the ids' byte order, settle almost every comparison.
struct ById {
    explicit ById(const rapidjson::Value& record)
        : record(&record), id(BVJson::getStringConst(record, "id")) {
        for (size_t i = 0; i < sizeof(head); ++i) head = head << 8 | (i < id.size() ? uint8_t(id[i]) : 0);
    }
    bool operator<(const ById& other) const { return head != other.head ? head < other.head : id < other.id; }

    const rapidjson::Value* record;
    std::string_view id;
    uint64_t head = 0;
};

}  // namespace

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

std::vector<const rapidjson::Value*> BVRecordJson::sortedById(const rapidjson::Value& root,
                                                              const std::string& key) {
    std::vector<ById> sorted;
    for (const rapidjson::Value& element : BVJson::getArray(root, key).GetArray()) {
        if (element.IsObject() && hasSafeNames(element)) sorted.emplace_back(element);
    }
    std::stable_sort(sorted.begin(), sorted.end());

    std::vector<const rapidjson::Value*> records;
    records.reserve(sorted.size());
    for (const ById& element : sorted) records.push_back(element.record);
    return records;
}

bool BVRecordJson::save(const rapidjson::Document& document, const std::string& path) {
    return !path.empty() && BVDirectory::create(BVPath::removeLastComponent(path)) &&
           BVJson::save(document, path);
}
