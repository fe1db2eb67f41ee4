// Kits, tracks and the device's own audio files, and the default content that ships in the assets.

#include <array>

#include "Components/Drums/TBXItemComponent.h"
#include "Database/TBXDBPadsController.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Audio/BVDeviceSounds.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Network/BVPackage.h"
#include "brenlib/Permissions/BVPermissions.h"
#include "engine/Scheduler.h"

namespace tbx {
namespace {

// Finds the kit and track a screen should open and supplies the default ones from the app's assets
// when nothing else is there. Lookups go from a stored id to a database record, and a default
// record whose file is missing is unpacked or copied on the way out. The isDownloaded flag on each
// record links the steps: the updateDownloaded methods set it from the files, and the copy methods
// set it after a success. Default content has one id in the catalog and another for its asset, so
// asset paths are built through getCorrectResourceId.
constexpr const char* kTag = "PadsAppManager";

// One piece of default content under both its ids: catalogId finds the database record, assetId
// builds the path of the bundled file.
struct DefaultContent {
    const char* catalogId;
    const char* assetId;
};

constexpr std::array<DefaultContent, 3> kDefaultKits{{
    {"dP9aclVGZoCOWFFeuGhk", "mN6YtpIN5EFOUdKNAgO8"},
    {"lcdHIXNgwERhEieBwjt7", "vge730Yvbc8MUB2P1hai"},
    {"ueIaPPtABbYT7GtoRKDB", "R4FI7EM30YNkzItCai9R"},
}};

// Must have the same length as kDefaultKits: getCorrectResourceId loops over both in one braced
// list, which compiles only while the two arrays have the same type.
constexpr std::array<DefaultContent, 3> kDefaultTracks{{
    {"tzZKUypovJlHIbewIs8U", "YHhvUydMymZiKAN8QNID"},
    {"1GOzOH5fBNezT1S4FHFY", "d2RfWeGyNTYbRZ5zVKLF"},
    {"InJ0nRMK06Z9v4NJp0cr", "wiorpj6xZxMYOSrrHVCS"},
}};

// Sets the flag and the sound together, so that a track marked here also has something to play.
void markDownloaded(Track* track, const std::string& path) {
    track->setIsDownloaded(true);
    track->setSound(BVDeviceSound::create(track->getName(), path));
}

void removeAsset(const std::string& name) {
    if (BVFile::exists(name)) BVFile::remove(BVDirectory::getFullPathForFileName(name));
}

}  // namespace

// Works in both directions: the catalogId of an entry gives its assetId, and the assetId gives the
// catalogId, so applying it twice leads back to the start. An id in neither table comes back
// unchanged.
std::string PadsAppManager::getCorrectResourceId(const std::string& id) {
    for (const auto& table : {kDefaultKits, kDefaultTracks}) {
        for (const auto& [catalogId, assetId] : table) {
            if (id == catalogId) return assetId;
            if (id == assetId) return catalogId;
        }
    }
    return id;
}

void PadsAppManager::installDefaultContent() {
    // Both answers are taken before anything is copied, because a successful copy marks its record
    // as downloaded and the last condition still needs the earlier state.
    const bool needsKit = getDatabase()->getDownloadedKits().empty();
    const bool needsTrack = getDatabase()->getDownloadedTracks().empty();
    if (needsKit) copyDefaultKit();
    if (needsTrack) copyDefaultTrack();
    if (needsKit || needsTrack) removeNonLocalDefaultFiles();
}

void PadsAppManager::removeNonLocalDefaultFiles() {
    // The default id is a catalog id, while the table is compared by assetId, hence the
    // conversion. The asset that matches is kept and the other entries are removed.
    const std::string usedKit = getCorrectResourceId(defaultKitId());
    for (const DefaultContent& kit : kDefaultKits) {
        if (kit.assetId != usedKit) removeAsset(getPathResolver()->getInitialKitResourcePath(kit.assetId));
    }
    const std::string usedTrack = getCorrectResourceId(defaultTrackId());
    for (const DefaultContent& track : kDefaultTracks) {
        if (track.assetId == usedTrack) continue;
        removeAsset(getPathResolver()->getInitialTrackResourcePath(track.assetId));
    }
}

// Kits.

void PadsAppManager::updateDownloadedKits() {
    // Starts as true and is cleared by the first kit whose pads file exists, so an empty catalog
    // leaves it true.
    _downloadDefaultKit = true;
    for (BVKit* kit : getDatabase()->getKits()) {
        kit->setIsDownloaded(BVFile::exists(getPathResolver()->getPadsFilePath(kit)));
        if (kit->isDownloaded()) _downloadDefaultKit = false;
    }
}

bool PadsAppManager::existsKitFileDownloaded() const {
    return BVFile::exists(getPathResolver()->getJsonPathKitsDownloaded());
}

PadsKit* PadsAppManager::findKit(const std::string& id) const {
    return static_cast<PadsKit*>(getDatabase()->getKit(id));
}

PadsKit* PadsAppManager::getDefaultKit() const {
    return findKit(defaultKitId());
}

PadsKit* PadsAppManager::getSelectedKit() {
    const std::string id = getSelectedKitId();
    // No stored id means the default kit, but a stored id that the catalog lacks gives null.
    // getSelectedOrDefaultKit covers that second case.
    PadsKit* kit = id.empty() ? getDefaultKit() : findKit(id);
    if (kit) kit->setSelected(true);
    return unpackedIfDefault(kit);
}

PadsKit* PadsAppManager::getSelectedOrDefaultKit() {
    if (PadsKit* selected = getSelectedKit()) return selected;
    PadsKit* kit = getDefaultKit();
    if (kit) kit->setSelected(true);
    return unpackedIfDefault(kit);
}

PadsKit* PadsAppManager::getKitFromLessons(DrumClass* pack) {
    // The pack must not be null. An empty kit id and an id unknown to the catalog both end in the
    // fallback below.
    PadsKit* kit = pack->getKitId().empty() ? nullptr : findKit(pack->getKitId());
    if (kit) return unpackedIfDefault(kit);
    BVDebug::log(kTag, pack->getName() + " lessons does not have a corresponding kit");
    return getSelectedOrDefaultKit();
}

// Gives back the kit it was given, even when unpacking fails, so a caller may still receive one
// that is not downloaded. Other missing kits are passed through without an attempt, and null stays
// null.
PadsKit* PadsAppManager::unpackedIfDefault(PadsKit* kit) {
    if (kit && !kit->isDownloaded() && kit->getId() == defaultKitId()) copyDefaultKit();
    return kit;
}

void PadsAppManager::copyDefaultKit() {
    BV_LOG_SCOPE();
    PadsKit* kit = getDefaultKit();
    const std::string asset =
        getPathResolver()->getInitialKitResourcePath(getCorrectResourceId(defaultKitId()));
    // The null test comes first so that getKitPath is not reached without a kit.
    if (!kit || !BVPackage::install(asset, getPathResolver()->getKitPath(kit))) {
        return BVDebug::error(kTag, "Could not unpack the default kit " + defaultKitId(), true);
    }
    // Set only after a successful install; after a failure the flag stays false, and the next
    // unpackedIfDefault tries again.
    kit->setIsDownloaded(true);
    BVDebug::log(kTag, "copy default kit finished", true);
}

engine::Vector<Pad> PadsAppManager::getPads(PadsKit* kit) {
    if (!kit) return {};
    const DBPadsController controller;
    // The existence of the repositioned file is the only switch between the user's order and the
    // kit's own one.
    const bool repositioned = BVFile::exists(getPathResolver()->getJsonPathRepositionedKit(kit));
    return repositioned ? controller.findRepositionedPads(kit) : controller.findDefaultPads(kit);
}

void PadsAppManager::saveNewPadPositions(const std::vector<ItemComponent*>& items) {
    std::vector<Pad*> pads;
    // The order of the items becomes the order of the pads. Items without a pad are skipped and
    // leave no gap.
    for (const ItemComponent* item : items) {
        if (item->getPad()) pads.push_back(item->getPad());
    }
    if (const PadsKit* kit = getSelectedOrDefaultKit()) DBPadsController().save(kit, pads);
}

// Tracks.

void PadsAppManager::updateDownloadedTracks() {
    for (Track* track : getDatabase()->getTracks()) {
        const std::string path = getPathResolver()->getTrackPath(track);
        // The path is tested on each run, so a track whose file has gone loses its flag.
        BVFile::exists(path) ? markDownloaded(track, path) : track->setIsDownloaded(false);
    }
}

Track* PadsAppManager::getDefaultTrack() const {
    return getDatabase()->getTrack(defaultTrackId());
}

Track* PadsAppManager::getSelectedTrack() {
    const std::string id = getSelectedTrackId();
    // As with kits, an empty id means the default track and an unknown id gives null.
    return copiedIfDefault(id.empty() ? getDefaultTrack() : getDatabase()->getTrack(id));
}

Track* PadsAppManager::getSelectedOrDefaultTrack() {
    Track* selected = getSelectedTrack();
    return selected ? selected : copiedIfDefault(getDefaultTrack());
}

// The track counterpart of unpackedIfDefault: the result can still be not downloaded if the copy
// failed.
Track* PadsAppManager::copiedIfDefault(Track* track) {
    if (track && !track->isDownloaded() && track->getId() == defaultTrackId()) copyDefaultTrack();
    return track;
}

void PadsAppManager::copyDefaultTrack() {
    BV_LOG_SCOPE();
    Track* track = getDefaultTrack();
    // The empty path is a placeholder for a missing track; the check below returns before it is
    // used.
    const std::string path = track ? getPathResolver()->getTrackPath(track) : "";
    const std::string asset =
        getPathResolver()->getInitialTrackResourcePath(getCorrectResourceId(defaultTrackId()));
    if (!track || !BVFile::copy(asset, path)) {
        return BVDebug::error(kTag, "Could not copy the default track " + defaultTrackId(), true);
    }
    markDownloaded(track, path);
    BVDebug::log(kTag, "copy default track finished", true);
}

void PadsAppManager::loadDeviceSounds(const std::function<void()>& done,
                                      const std::function<void()>& refused) {
    BVPermissions::requestReadExternalStorage([this, done, refused](bool granted) {
        if (!granted) {
            // Passed on to the engine thread rather than called inside the permission callback.
            if (refused) engine::Scheduler::shared().runOnEngineThread(refused);
            return;
        }
        BVDeviceSounds::requestList([this, done](const engine::Vector<BVDeviceSound>& sounds) {
            // Stored before done runs, so that done can already read the new list through
            // getDeviceSounds.
            _deviceSounds = sounds;
            if (done) done();
        });
    });
}

}  // namespace tbx
