/*
 * Holds the catalog in tables keyed by id, merges fetched documents into them and answers the
 * queries of the app. A merge changes stored records in place, so the pointers that links hold to
 * kits and categories go on leading to the current data. Queries compare those pointers and not
 * the ids, which is why links must be resolved against the tables before they are stored. `save`
 * hands the tables to a response, from which `BVAppManager` writes the file.
 */
#include "brenlib/Managers/BVDBManager.h"

#include <juce_core/juce_core.h>

#include <algorithm>

#include "brenlib/Catalog/BVRecordTable.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Managers/BVPathResolver.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVString.h"

using brenlib::findRecord;
using brenlib::selectRecords;

namespace {

template <typename Record>
engine::Vector<Record> retained(const std::vector<Record*>& records) {
    return {records.begin(), records.end()};
}

// Works on its own copy of the list, so the caller's stays as it was. Orders 3, 1, 2 become 1, 2,
// 3, or 3, 2, 1 when not ascending. The sort is not stable: records with equal order may come out
// in any sequence.
template <typename Record>
std::vector<Record*> sortedByOrder(std::vector<Record*> records, bool ascending) {
    std::ranges::sort(records, {}, &Record::getOrder);
    if (!ascending) std::ranges::reverse(records);
    return records;
}

// Copies what both kinds of link share; the caller adds the kit or the group. The incoming link's
// category must already be resolved, since its pointer is copied too.
void updateLink(BVCategoryLink* stored, const BVCategoryLink* incoming) {
    stored->setCategory(incoming->getCategory());
    stored->setCategoryId(incoming->getCategoryId());
    stored->setOrder(incoming->getOrder());
    stored->setIsDeleted(incoming->getIsDeleted());
}

// The text must already be in lower case, as only the kit's fields are converted here. `filter`
// and `filterDownloaded` convert it once instead of once per kit.
bool matches(const BVKit& kit, const std::string& lowerCaseText) {
    const auto holdsText = [&](const std::string& field) {
        return BVString::contains(BVString::lowercased(field), lowerCaseText);
    };
    return holdsText(kit.getName()) || holdsText(kit.getAuthorName()) || holdsText(kit.getMusicName());
}

/// 0 for a folder that is missing, which so counts as the oldest.
int64_t creationTime(const std::string& folder) {
    return juce::File(juce::String::fromUTF8(folder.c_str())).getCreationTime().toMilliseconds();
}

}  // namespace

void BVDBManager::updateWithResponse(BVFetchResponse* response) {
    BV_VERB_SCOPE();
    // Links come last, so that they find the kits and categories of their own document.
    for (const auto& [id, kit] : response->kits) addOrUpdateKit(kit.get());
    for (const auto& [id, category] : response->categories) addOrUpdateCategory(category.get());
    for (const auto& [id, link] : response->kitCategories) addOrUpdateKitCategory(link.get());
    for (const auto& [id, link] : response->groupCategories) addOrUpdateGroupCategory(link.get());
    // This is the value that `BVAppManager` sends with the next fetch and compares with the
    // answer. It is set after the records, so it describes a merged catalog.
    _fetchTimestamp = response->timestamp;
}

void BVDBManager::save(BVFetchResponse& response) const {
    // Copies tables of pointers, so the response shares its records with the database and does not
    // get a snapshot of them.
    response.kits = _kits;
    response.categories = _categories;
    response.kitCategories = _kitCategories;
    response.groupCategories = _groupCategories;
    response.timestamp = _fetchTimestamp;
}

void BVDBManager::addOrUpdateKit(BVKit* kit) {
    // A known id is updated even if the incoming kit is deleted: the kit stays in the table with
    // its flag set, so links can still point to it, and `getKits` leaves it out. A deleted kit
    // with an unknown id is not added at all.
    if (BVKit* stored = getKit(kit->getId())) return updateKit(stored, kit);
    if (!kit->isDeleted()) _kits[kit->getId()] = kit;
}

void BVDBManager::updateKit(BVKit* stored, const BVKit* incoming) {
    stored->setName(incoming->getName());
    stored->setAuthorName(incoming->getAuthorName());
    stored->setMusicName(incoming->getMusicName());
    stored->setIsDeleted(incoming->isDeleted());
}

void BVDBManager::addOrUpdateCategory(BVCategory* category) {
    // For a new id this creates an empty entry, which the next line fills with the incoming object
    // itself; the setters then copy it onto itself. For a known id the old object stays and takes
    // the new values. Unlike kits, a new category is stored even when it is deleted.
    engine::RefPtr<BVCategory>& stored = _categories[category->getId()];
    if (!stored) stored = category;
    stored->setName(category->getName());
    stored->setOrder(category->getOrder());
    stored->setIsAcendingOrder(category->getIsAcendingOrder());
    stored->setType(category->getType());
    stored->setReferencedId(category->getReferencedId());
    stored->setShowInFeed(category->getShowInFeed());
    stored->setIsDeleted(category->getIsDeleted());
    stored->setURLBackground(category->getURLBackground());
    stored->setURLThumb(category->getURLThumb());
}

void BVDBManager::addOrUpdateGroupCategory(BVGroupCategory* link) {
    // A group is itself a category, so both ends are looked up in the same table. The pointers are
    // set on the incoming link first, because the stored one takes them from there.
    link->setCategory(getCategory(link->getCategoryId()));
    link->setGroup(getCategory(link->getGroupId()));

    engine::RefPtr<BVGroupCategory>& stored = _groupCategories[link->getId()];
    if (!stored) stored = link;
    updateLink(stored.get(), link);
    stored->setGroup(link->getGroup());
    stored->setGroupId(link->getGroupId());
}

void BVDBManager::addOrUpdateKitCategory(BVKitCategory* link) {
    // Pointers are looked up again at each merge, so a link whose kit or category id has changed
    // moves to the new record.
    link->setCategory(getCategory(link->getCategoryId()));
    link->setKit(getKit(link->getKitId()));

    engine::RefPtr<BVKitCategory>& stored = _kitCategories[link->getId()];
    if (!stored) stored = link;
    updateLink(stored.get(), link);
    stored->setKit(link->getKit());
    stored->setKitId(link->getKitId());
}

BVKit* BVDBManager::getKit(const std::string& id) const {
    // Null for an unknown id, which `addOrUpdateKit` takes as the sign of a new kit.
    return findRecord(_kits, id);
}

engine::Vector<BVKit> BVDBManager::getKits() const {
    return retained(selectRecords(_kits, [](const BVKit& kit) { return !kit.isDeleted(); }));
}

engine::Vector<BVKit> BVDBManager::getKits(const BVCategory* category) const {
    const auto links = selectRecords(_kitCategories, [&](const BVKitCategory& link) {
        // The pointer comparison works because each id has one category object, which later merges
        // update and do not replace. Links that found no kit are dropped here, so the loop below
        // does not meet a null kit.
        return link.getCategory() == category && link.getKit() && !link.getKit()->isDeleted();
    });
    engine::Vector<BVKit> kits;
    // The order belongs to the link and not to the kit, so one kit can stand at different places
    // in different categories. `category` is dereferenced here and must not be null.
    for (const BVKitCategory* link : sortedByOrder(links, category->getIsAcendingOrder()))
        kits.push_back(link->getKit());
    return kits;
}

engine::Vector<BVKit> BVDBManager::getDownloadedKits() const {
    // Needs the app's manager and its path resolver to be set up, as the folder's date is read
    // from disk.
    const BVPathResolver* paths = BVAppManager::_sharedInstance->getPathResolver();
    std::vector<std::pair<int64_t, BVKit*>> dated;
    for (BVKit* kit : selectRecords(_kits, [](const BVKit& kit) { return kit.isDownloaded(); })) {
        // Each date is read once, before the sort, and not in every comparison.
        dated.emplace_back(creationTime(paths->getKitPath(kit)), kit);
    }
    // Newest first: times 300, 0 and 500 come out as 500, 300, 0, so a kit whose folder is missing
    // ends up last.
    std::ranges::sort(dated, [](const auto& a, const auto& b) { return a.first > b.first; });

    engine::Vector<BVKit> kits;
    for (const auto& [time, kit] : dated) kits.push_back(kit);
    return kits;
}

engine::Vector<BVKit> BVDBManager::filter(const std::string& text) const {
    if (text.empty()) return getKits();
    const std::string wanted = BVString::lowercased(text);
    return retained(selectRecords(_kits, [&](const BVKit& kit) { return matches(kit, wanted); }));
}

engine::Vector<BVKit> BVDBManager::filterDownloaded(const std::string& text) const {
    const std::string wanted = BVString::lowercased(text);
    engine::Vector<BVKit> kits = getDownloadedKits();
    // Removing elements keeps the rest in sequence, so the result is still newest first.
    std::erase_if(kits, [&](const auto& kit) { return !matches(*kit, wanted); });
    return kits;
}

BVCategory* BVDBManager::getCategory(const std::string& id) const {
    return findRecord(_categories, id);
}

engine::Vector<BVCategory> BVDBManager::getCategories(const BVCategory* group) const {
    const auto links = selectRecords(_groupCategories, [&](const BVGroupCategory& link) {
        // Here the link's own deletion flag decides, so a category can leave one group and stay in
        // others.
        return link.getGroup() == group && !link.getIsDeleted();
    });
    engine::Vector<BVCategory> categories;
    for (const BVGroupCategory* link : sortedByOrder(links, group->getIsAcendingOrder()))
        categories.push_back(link->getCategory());
    return categories;
}

engine::Vector<BVCategory> BVDBManager::getFeedCategories() const {
    const auto isInFeed = [](const BVCategory& category) { return category.getShowInFeed(); };
    // There is no link to supply an order here, so the category's own is used, always ascending.
    return retained(sortedByOrder(selectRecords(_categories, isInFeed), true));
}
