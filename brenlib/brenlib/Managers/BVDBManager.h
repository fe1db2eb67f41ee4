#pragma once

#include <cstdint>
#include <string>

#include "brenlib/Catalog/BVFetchResponse.h"

/// The catalog in memory. A merge never removes or replaces a record: a stored one changes in
/// place, so pointers to it stay good. Lists hold a reference on each element. Engine thread only.
class BVDBManager : public engine::Ref {
public:
    virtual bool init() { return true; }

    /// Merges every record, then takes the document's timestamp, newer or not.
    virtual void updateWithResponse(BVFetchResponse* response);
    /// Fills `response` with the database's own records and timestamp.
    virtual void save(BVFetchResponse& response) const;

    /// A kit that is already deleted when first seen is not stored.
    virtual void addOrUpdateKit(BVKit* kit);
    virtual void updateKit(BVKit* stored, const BVKit* incoming);
    virtual void addOrUpdateCategory(BVCategory* category);
    virtual void addOrUpdateGroupCategory(BVGroupCategory* link);
    virtual void addOrUpdateKitCategory(BVKitCategory* link);

    int64_t getFetchTimestamp() const { return _fetchTimestamp; }
    void setFetchTimestamp(int64_t timestamp) { _fetchTimestamp = timestamp; }

    /// Deleted or not; null when there is none.
    BVKit* getKit(const std::string& id) const;
    /// The kits that are not deleted, in no particular order.
    engine::Vector<BVKit> getKits() const;
    /// The live kits linked into the category, in the category's order.
    engine::Vector<BVKit> getKits(const BVCategory* category) const;
    /// Deleted or not, newest kit folder first.
    engine::Vector<BVKit> getDownloadedKits() const;
    /// The kits, deleted or not, whose name, author or music holds `text` in any case; `getKits`
    /// for an empty text.
    engine::Vector<BVKit> filter(const std::string& text) const;
    engine::Vector<BVKit> filterDownloaded(const std::string& text) const;

    BVCategory* getCategory(const std::string& id) const;
    /// In the group's order. A link to a category that is not stored gives a null entry.
    engine::Vector<BVCategory> getCategories(const BVCategory* group) const;
    engine::Vector<BVCategory> getFeedCategories() const;

    engine::Map<std::string, BVKit>& getKitsTable() { return _kits; }
    engine::Map<std::string, BVCategory>& getCategoriesTable() { return _categories; }
    engine::Map<std::string, BVGroupCategory>& getGroupCategoriesTable() { return _groupCategories; }
    engine::Map<std::string, BVKitCategory>& getKitCategoriesTable() { return _kitCategories; }

private:
    int64_t _fetchTimestamp = 0;
    engine::Map<std::string, BVKit> _kits;
    engine::Map<std::string, BVCategory> _categories;
    engine::Map<std::string, BVGroupCategory> _groupCategories;
    engine::Map<std::string, BVKitCategory> _kitCategories;
};
