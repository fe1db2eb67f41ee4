#pragma once

#include <string>
#include <vector>

#include "Model/TBXFetchResponse.h"
#include "brenlib/Managers/BVDBManager.h"

namespace tbx {

/// The app's content database: the kits of the base, and skins, lesson packs, track categories
/// and tracks. Lookups give null for an id that is not stored. The lists of these four kinds
/// borrow their records, which stay until `clear`, and come in ascending display order.
class DBManager : public BVDBManager {
public:
    /// Kits, skins, packs and categories that arrive after the first merge are marked new.
    void updateWithResponse(BVFetchResponse* response) override;
    /// The next merge marks nothing new.
    void resetInitialize() { _initialised = false; }
    /// Leaves the first-open packs out.
    void save(BVFetchResponse& response) const override;
    /// Drops every record but the first-open packs.
    void clear();

    // A record with a new id is kept; otherwise the stored one, which may be the same, is updated.
    void addOrUpdateKit(BVKit* kit) override;
    void updateKit(BVKit* stored, const BVKit* incoming) override;
    void addOrUpdateSkin(Skin* skin);
    /// A changed version stamp raises the matching update bit of the stored pack.
    void addOrUpdateLessons(DrumClass* pack);
    void addOrUpdateFirstOpenLesson(DrumClass* pack);
    void updateFirstOpen(const Table<DrumClass>& packs);
    using BVDBManager::addOrUpdateCategory;
    void addOrUpdateCategory(Category* category);
    void addOrUpdateTrack(Track* track);
    void deleteSkin(const Skin* skin);

    Skin* getSkin(const std::string& id) const;
    Skin* getSkin(const PadsKit* kit) const;
    std::vector<Skin*> getSkins() const;

    DrumClass* getDrumLessons(const std::string& id) const;
    std::vector<DrumClass*> getLessons() const;
    /// The packs of the first guided lesson, which ship with the app.
    std::vector<DrumClass*> getFirstOpenLessons() const;

    Category* getCategory(const std::string& id) const;
    std::vector<Category*> getCategories() const;

    Track* getTrack(const std::string& id) const;
    Track* getTrack(const PadsKit* kit) const;
    std::vector<Track*> getTracks() const;
    std::vector<Track*> getTracks(const std::string& categoryId) const;
    /// By id, not in display order.
    std::vector<Track*> getDownloadedTracks() const;

    Table<Skin>& getSkinsTable() { return _skins; }
    Table<DrumClass>& getLessonsTable() { return _lessons; }
    Table<Category>& getCategoriesTable() { return _trackCategories; }
    Table<Track>& getTracksTable() { return _tracks; }

private:
    Table<Skin> _skins;
    Table<DrumClass> _lessons;
    Table<DrumClass> _firstOpenLessons;
    Table<Category> _trackCategories;
    Table<Track> _tracks;
    bool _initialised = false;
};

}  // namespace tbx
