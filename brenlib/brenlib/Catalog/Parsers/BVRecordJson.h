#pragma once

#include <string>
#include <vector>

#include "brenlib/Catalog/Parsers/BVJsonParser.h"
#include "brenlib/Misc/BVJson.h"

/// What the parsers of records and of catalog documents share.
class BVRecordJson {
public:
    /// Ids and names become parts of paths. False, with a log line, when the record's id or name
    /// has a ".." component or a NUL.
    static bool hasSafeNames(const rapidjson::Value& record);

    /// Stores a document, whole or not at all, creating its folder. False when it did not: also for an
    /// empty path, with which it does nothing.
    static bool save(const rapidjson::Document& document, const std::string& path);

    /// Hands `keep` each record of the array under `key`. Elements that are no objects, or that
    /// are refused, are skipped.
    template <typename Record, typename Keep>
    static void readArray(const rapidjson::Value& root, const std::string& key,
                          const BVJsonParser<Record>& parser, Keep keep) {
        for (const rapidjson::Value& element : BVJson::getArray(root, key).GetArray()) {
            if (!element.IsObject() || !hasSafeNames(element)) continue;
            if (Record* record = parser.parse(element)) keep(record);
        }
    }

    /// The same in ascending byte order of the elements' "id" strings; elements of one id keep their
    /// order, so a `keep` that holds the first of each id keeps the first that parses. A table that is
    /// walked in id order, built this way, lies in memory in the order of its walks: later passes over
    /// a large catalog read on instead of jumping.
    template <typename Record, typename Keep>
    static void readArrayById(const rapidjson::Value& root, const std::string& key,
                              const BVJsonParser<Record>& parser, Keep keep) {
        for (const rapidjson::Value* element : sortedById(root, key)) {
            if (Record* record = parser.parse(*element)) keep(record);
        }
    }

    /// Adds to the root an array of those records of `table` that `isWanted`.
    template <typename Table, typename Record, typename Filter>
    static void writeArray(rapidjson::Document& document, const std::string& key, const Table& table,
                           const BVJsonParser<Record>& parser, Filter isWanted) {
        rapidjson::Value array = BVJson::array();
        for (const auto& [id, record] : table) {
            if (isWanted(*record)) BVJson::append(document, array, parser.toJson(record.get(), document));
        }
        BVJson::set(document, key, array);
    }

private:
    /// The elements that `readArray` would parse, in id order.
    static std::vector<const rapidjson::Value*> sortedById(const rapidjson::Value& root,
                                                           const std::string& key);
};
