#pragma once

#include <string>
#include <vector>

/// Lookups in any map from ids to counted references.
namespace brenlib {

/// Null when the id is not stored.
template <typename Table>
auto* findRecord(const Table& table, const std::string& id) {
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second.get();
}

/// The records that `isWanted`, in the table's order.
template <typename Table, typename Filter>
auto selectRecords(const Table& table, Filter isWanted) {
    std::vector<decltype(findRecord(table, {}))> records;
    for (const auto& [id, record] : table) {
        if (isWanted(*record)) records.push_back(record.get());
    }
    return records;
}

}  // namespace brenlib
