/*
 * Keeps the downloaded kits as JSON records in one file and holds no copy in memory. A lookup
 * parses the whole list into kits; a change reads the list, edits it and writes all of it back.
 */
#include "Database/TBXDBKitsController.h"

#include "Database/TBXPathResolver.h"
#include "brenlib/Catalog/Parsers/BVRecordJson.h"

namespace tbx {
namespace {

constexpr char kEntriesKey[] = "result";

/// The stored list; an empty one when the file is missing or holds none.
rapidjson::Document readList() {
    rapidjson::Document stored;
    BVJson::parseFile(PathResolver::current()->getJsonPathKitsDownloaded(), stored);
    rapidjson::Document list = BVJson::document();
    // Deep copy into the allocator of `list`: the memory of `stored` goes when this function
    // returns.
    BVJson::set(list, kEntriesKey,
                rapidjson::Value(BVJson::getArray(stored, kEntriesKey), list.GetAllocator()));
    return list;
}

void writeList(const rapidjson::Document& list) {
    BVRecordJson::save(list, PathResolver::current()->getJsonPathKitsDownloaded());
}

}  // namespace

engine::Vector<PadsKit> DBKitsController::findAllDownloadedKis() const {
    engine::Vector<PadsKit> kits;
    BVRecordJson::readArray(readList(), kEntriesKey, _parser,
                            [&](BVKit* kit) { kits.push_back(static_cast<PadsKit*>(kit)); });
    return kits;
}

PadsKit* DBKitsController::findKitDownloadedById(const std::string& id) const {
    // The vector ends with this call, so a caller that keeps the kit must retain it.
    for (const auto& kit : findAllDownloadedKis()) {
        if (kit->getId() == id) return kit;
    }
    return nullptr;
}

void DBKitsController::saveKitDownloaded(const PadsKit* kit) const {
    rapidjson::Document list = readList();
    // Ids are not compared, so saving a kit twice leaves two entries.
    BVJson::append(list, list[kEntriesKey], _parser.toJson(kit, list));
    writeList(list);
}

void DBKitsController::updateKitDownloaded(const PadsKit* kit) const {
    rapidjson::Document list = readList();
    for (rapidjson::Value& entry : list[kEntriesKey].GetArray()) {
        // `SetObject` empties the entry first, so no old member survives.
        if (BVJson::getString(entry, "id") == kit->getId()) _parser.toJson(kit, list, entry.SetObject());
    }
    writeList(list);
}

}  // namespace tbx
