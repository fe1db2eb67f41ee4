/*
 * Merges fetched catalogs into tables keyed by id and answers lookups and sorted lists from them.
 * A merge runs the base first, then skins, packs, track categories and tracks through one helper,
 * which either takes in the incoming record or hands back the stored one to be updated field by
 * field; pointers given out earlier thus stay on the same record. One flag, set at the end of a
 * merge, decides whether later arrivals count as new. First-open packs have a table of their own,
 * filled by separate calls.
 */
#include "Database/TBXDBManager.h"

#include <algorithm>

#include "brenlib/Catalog/BVRecordTable.h"

namespace tbx {
namespace {

using brenlib::findRecord;
using brenlib::selectRecords;

/// Gives the record that is stored under the incoming id. When there is none, the incoming record
/// joins the table, as new if `markNew`, and the result is null.
template <typename Record>
Record* findOrAdd(Table<Record>& table, Record* incoming, bool markNew) {
    // `try_emplace` leaves the table as it is when the id is taken, and points to the stored
    // record. With "a" stored, a second "a" gives `added` false and the first record back; the
    // caller then copies the fields over.
    const auto [entry, added] = table.try_emplace(incoming->getId(), incoming);
    if (added && markNew) incoming->setIsNew(true);
    return added ? nullptr : entry->second.get();
}

/// Stable, so that cards of equal order keep their places from one look to the next.
template <typename Record>
std::vector<Record*> inDisplayOrder(std::vector<Record*> records) {
    // Orders 2, 1, 1 for the records a, b, c give b, c, a: b stays ahead of c.
    std::ranges::stable_sort(records, {}, &Record::getOrder);
    return records;
}

template <typename Record>
std::vector<Record*> inDisplayOrder(const Table<Record>& table) {
    return inDisplayOrder(selectRecords(table, [](const Record&) { return true; }));
}

void updateCourse(DrumClass* stored, const DrumClass* incoming) {
    stored->setName(incoming->getName());
    stored->setKitId(incoming->getKitId());
    stored->setBpm(incoming->getBpm());
    stored->setNumberOfClasses(incoming->getAnnouncedNumberOfClasses());
    // A fetched catalog counts a course's lessons but carries none of them: those delivered stay, and so
    // does their count, until a changed stamp has them fetched again.
    if (!incoming->getClasses().empty()) stored->setClasses(incoming->getClasses());
}

}  // namespace

void DBManager::updateWithResponse(BVFetchResponse* response) {
    BVDBManager::updateWithResponse(response);
    // The cast is unchecked, so callers must pass a response of this app's own type.
    const auto& catalog = static_cast<const FetchResponse&>(*response);
    for (const auto& [id, skin] : catalog.skins) addOrUpdateSkin(skin.get());
    for (const auto& [id, pack] : catalog.classes) addOrUpdateLessons(pack.get());
    for (const auto& [id, category] : catalog.trackCategories) addOrUpdateCategory(category.get());
    for (const auto& [id, track] : catalog.tracks) addOrUpdateTrack(track.get());
    // Set last: while the first catalog is merged the flag is still false, so its records are not
    // marked new. Set earlier, it would mark the whole first catalog.
    _initialised = true;
}

void DBManager::save(BVFetchResponse& response) const {
    BVDBManager::save(response);
    auto& catalog = static_cast<FetchResponse&>(response);
    catalog.skins = _skins;
    catalog.classes = _lessons;
    catalog.trackCategories = _trackCategories;
    catalog.tracks = _tracks;
}

// The flag for new records is left as it is. If it is set, the next merge marks the skins, packs
// and track categories it adds as new, unless `resetInitialize` is called in between.
void DBManager::clear() {
    _skins.clear();
    _lessons.clear();
    _trackCategories.clear();
    _tracks.clear();
    getKitCategoriesTable().clear();
    getGroupCategoriesTable().clear();
    // Needs the qualifier: this class has a `getCategoriesTable` of its own, which hides the
    // base's and gives the track categories.
    BVDBManager::getCategoriesTable().clear();
    getKitsTable().clear();
}

void DBManager::addOrUpdateKit(BVKit* kit) {
    // Asked before the base takes the kit in; afterwards the id would be found and the kit would
    // not count as new.
    if (_initialised && !getKit(kit->getId())) static_cast<PadsKit*>(kit)->setIsNew(true);
    BVDBManager::addOrUpdateKit(kit);
}

// Both kits must be `PadsKit`s, as the casts are unchecked. The base copies its share of the
// fields first.
void DBManager::updateKit(BVKit* stored, const BVKit* incoming) {
    BVDBManager::updateKit(stored, incoming);
    auto* to = static_cast<PadsKit*>(stored);
    const auto* from = static_cast<const PadsKit*>(incoming);
    to->setClasses(from->getClasses());
    to->setTrackId(from->getTrackId());
    to->setSkinId(from->getSkinId());
}

void DBManager::addOrUpdateSkin(Skin* skin) {
    Skin* stored = findOrAdd(_skins, skin, _initialised);
    // Null means that the table has just taken the skin in, so there is nothing to copy. For a
    // stored skin, what is not set below, such as its new mark, keeps its value.
    if (!stored) return;
    stored->setName(skin->getName());
    stored->setThumbUrl(skin->getThumbUrl());
    stored->setPackageUrl(skin->getPackageUrl());
    stored->setOrder(skin->getOrder());
}

void DBManager::addOrUpdateLessons(DrumClass* pack) {
    DrumClass* stored = findOrAdd(_lessons, pack, _initialised);
    // The table's own record may come back. It would then be set from itself, its lessons
    // included.
    if (!stored || stored == pack) return;
    updateCourse(stored, pack);
    stored->setThumbnailUrl(pack->getThumbnailUrl());
    stored->setOrder(pack->getOrder());
    stored->setDifficulty(pack->getDifficulty());

    // Starts from the bits already raised, so that work still pending is not forgotten: with
    // LESSONS raised and a fetch that changes just the package stamp, both bits are set
    // afterwards. The stamps must be compared before the new ones are stored, or no difference
    // would show.
    uint32_t update = stored->getUpdate();
    if (stored->getLessonsUpdatedAt() != pack->getLessonsUpdatedAt()) update |= DrumClass::LESSONS;
    if (stored->getPackageUpdatedAt() != pack->getPackageUpdatedAt()) update |= DrumClass::PACKAGE;
    stored->setLessonsUpdatedAt(pack->getLessonsUpdatedAt());
    stored->setPackageUpdatedAt(pack->getPackageUpdatedAt());
    stored->setUpdate(update);
}

void DBManager::addOrUpdateFirstOpenLesson(DrumClass* pack) {
    // These packs are not marked new, whatever the flag says. An update also leaves their stamps,
    // thumbnail, order and difficulty alone.
    DrumClass* stored = findOrAdd(_firstOpenLessons, pack, false);
    if (stored && stored != pack) updateCourse(stored, pack);
}

void DBManager::updateFirstOpen(const Table<DrumClass>& packs) {
    for (const auto& [id, pack] : packs) addOrUpdateFirstOpenLesson(pack.get());
}

void DBManager::addOrUpdateCategory(Category* category) {
    Category* stored = findOrAdd(_trackCategories, category, _initialised);
    if (!stored) return;
    stored->setName(category->getName());
    stored->setColor(category->getColor());
    stored->setOrder(category->getOrder());
}

void DBManager::addOrUpdateTrack(Track* track) {
    // Tracks are not marked new, even after the first merge.
    Track* stored = findOrAdd(_tracks, track, false);
    if (!stored) return;
    stored->setName(track->getName());
    stored->setAuthor(track->getAuthor());
    stored->setColor(track->getColor());
    stored->setBpm(track->getBpm());
    stored->setOrder(track->getOrder());
    stored->setCategoryId(track->getCategoryId());
    stored->setAudioUrl(track->getAudioUrl());
}

void DBManager::deleteSkin(const Skin* skin) {
    // By position: the id may belong to the very record that goes.
    const auto found = _skins.find(skin->getId());
    if (found != _skins.end()) _skins.erase(found);
}

Skin* DBManager::getSkin(const std::string& id) const {
    return findRecord(_skins, id);
}

Skin* DBManager::getSkin(const PadsKit* kit) const {
    return kit ? getSkin(kit->getSkinId()) : nullptr;
}

std::vector<Skin*> DBManager::getSkins() const {
    return inDisplayOrder(_skins);
}

DrumClass* DBManager::getDrumLessons(const std::string& id) const {
    return findRecord(_lessons, id);
}

std::vector<DrumClass*> DBManager::getLessons() const {
    return inDisplayOrder(_lessons);
}

std::vector<DrumClass*> DBManager::getFirstOpenLessons() const {
    return inDisplayOrder(_firstOpenLessons);
}

Category* DBManager::getCategory(const std::string& id) const {
    return findRecord(_trackCategories, id);
}

std::vector<Category*> DBManager::getCategories() const {
    return inDisplayOrder(_trackCategories);
}

Track* DBManager::getTrack(const std::string& id) const {
    return findRecord(_tracks, id);
}

Track* DBManager::getTrack(const PadsKit* kit) const {
    // An empty track id stands for a kit without a track and is not looked up.
    return kit && !kit->getTrackId().empty() ? getTrack(kit->getTrackId()) : nullptr;
}

std::vector<Track*> DBManager::getTracks() const {
    return inDisplayOrder(_tracks);
}

std::vector<Track*> DBManager::getTracks(const std::string& categoryId) const {
    // Filtered first, then sorted. A category without tracks gives an empty list.
    return inDisplayOrder(
        selectRecords(_tracks, [&](const Track& track) { return track.getCategoryId() == categoryId; }));
}

std::vector<Track*> DBManager::getDownloadedTracks() const {
    return selectRecords(_tracks, [](const Track& track) { return track.isDownloaded(); });
}

}  // namespace tbx
