// The clean-up steps ("macros") that a release can ask to have run once on each device.

#include <map>

#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Application/BVPlatform.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVPath.h"

namespace tbx {
namespace {

/// A recording is its audio and its record; a skin is its description and its atlas.
constexpr size_t kFilesPerItem = 2;

// The app's version and the version in the macro file share this key format, as in
// "versioncode_id_42". When the two versions are equal, one marker therefore counts for both.
std::string markerKey(int version) {
    return "versioncode_id_" + std::to_string(version);
}

std::string deleted(size_t count, const std::string& what) {
    return "Deleted " + std::to_string(count) + " " + what;
}

// Removing the folder takes its whole contents with it. It is made again at once so that later
// writes find a folder to go into.
void emptyFolder(const std::string& folder) {
    BVDirectory::remove(folder);
    BVDirectory::create(folder);
}

}  // namespace

// Two markers guard the macros: one for the installed version, so that the file is read at most
// once per version, and one for the version in the file, so that a later release carrying the same
// file does not repeat them. With app 42 and file 40, the macros run and both markers are set. App
// 43 with the same file finds marker 40, runs nothing and sets marker 43.
void PadsAppManager::executeVersionMacros() {
    const int appVersion = BVPlatform::getVersionCode();
    if (_userData->getBool(markerKey(appVersion), false)) return;

    BVJson::Document file;
    if (BVJson::parseFile("config/version_macro.json", file)) {
        // A file without the field counts as version 0. A file meant for a later release than the
        // installed one is passed over, and its own marker stays unset, so its macros can still
        // run once the app has reached that version.
        const int fileVersion = BVJson::getInt(file, "androidVersion", 0);
        if (appVersion >= fileVersion)
            runMacrosOnce(BVJson::getStringVector(file, "macros"), fileVersion, appVersion);
    }
    // Set whatever happened above, even when there was no readable file, so later starts of this
    // version return at the first check.
    _userData->setBool(markerKey(appVersion), true, true);
}

void PadsAppManager::runMacrosOnce(const std::vector<std::string>& names, int fileVersion, int appVersion) {
    if (_userData->getBool(markerKey(fileVersion), false)) {
        return BVDebug::log(BV_TAG, "No macros to execute for this version. Macro was already executed.",
                            true);
    }
    if (names.empty()) {
        BVDebug::log(BV_TAG, "No macros to execute.", true);
    } else {
        BVDebug::log(BV_TAG, brenlib::formatString("Executing macro for %d has %d", fileVersion, appVersion),
                     true);
        // The macros run in the order of the file. The actions that they queue wait until the last
        // one is done.
        for (const std::string& name : names) runMacro(name);
        postExecuteMacros();
    }
    // Written only after the macros have finished. If the app dies halfway, the marker is absent
    // and the whole list runs again at the next start, so a macro has to cope with work that is
    // already done. An empty list is marked as well.
    _userData->setBool(markerKey(fileVersion), true, true);
}

void PadsAppManager::runMacro(const std::string& name) {
    // The names are the ones that the macro file uses, so renaming a key here breaks files that
    // ask for the old name. The table is built on the first call and then kept.
    static const std::map<std::string, void (PadsAppManager::*)()> kMacros{
        {"clearFetch", &PadsAppManager::clearFetch},
        {"clearKits", &PadsAppManager::clearKits},
        {"clearSkins", &PadsAppManager::clearSkins},
        {"clearUserData", &PadsAppManager::clearUserData},
        {"clearTracks", &PadsAppManager::clearTracks},
        {"clearRecordings", &PadsAppManager::clearRecordings},
        {"clearClasses", &PadsAppManager::clearClasses},
    };
    const auto macro = kMacros.find(name);
    // A file may name a macro that this build does not know. It is reported and skipped, and the
    // rest of the list still runs.
    if (macro == kMacros.end()) return BVDebug::error(BV_TAG, "Skipping the unknown macro " + name, true);
    (this->*macro->second)();
}

// The queue is swapped for an empty one before the first action runs. An action that queues
// another therefore does not change the vector being walked, and nothing is left over to run
// twice.
void PadsAppManager::postExecuteMacros() {
    for (const auto& action : std::exchange(_postMacroActions, {})) action();
}

// Without a database file nothing has been fetched, and the user's choices are left alone too.
// Otherwise the file goes first, then its copy in memory, then the saved choices, and only then is
// the database filled again, so that the update does not start from old data.
void PadsAppManager::clearFetch() {
    BV_LOG_SCOPE();
    const std::string path = getPathResolver()->getDBPath();
    if (!BVFile::exists(path)) return;
    BVFile::remove(path);
    getDatabase()->clear();
    clearUserData();
    updateDatabases();
}

void PadsAppManager::clearKits() {
    BVDebug::log(BV_TAG, "BEGIN", true);
    // A copy of the list, so that clearing the flags in the loop cannot change what is being
    // walked.
    const engine::Vector<BVKit> kits = getDatabase()->getDownloadedKits();
    // With no downloaded kit the selection is not reset either.
    if (kits.empty()) return;
    for (BVKit* kit : kits) {
        BVDirectory::remove(getPathResolver()->getKitPath(kit));
        kit->setIsDownloaded(false);
    }
    BVDebug::log(BV_TAG, deleted(kits.size(), "kits"), true);
    // Queued, so that the default kit is looked up after the last macro and not in a database that
    // a later one, such as clearFetch, may still replace.
    _postMacroActions.push_back([this] { saveSelectedKit(getDefaultKit()); });
    BVDebug::log(BV_TAG, "END", true);
}

void PadsAppManager::clearSkins() {
    BV_LOG_SCOPE();
    const std::string defaultId = defaultSkinId();
    // The default skin keeps its flag, because it becomes the selected one at the end.
    for (Skin* skin : getDatabase()->getSkins()) {
        if (skin->getId() != defaultId) skin->setIsDownloaded(false);
    }
    const std::string folder = BVDirectory::getWritablePath("/skins");
    // Counted before the folder is emptied, since the log needs the number afterwards. Seven files
    // are reported as three skins, as the division drops the odd one.
    const size_t files = BVDirectory::getFileNames(folder).size();
    emptyFolder(folder);
    BVDebug::log(BV_TAG, deleted(files / kFilesPerItem, "skins"), true);
    _postMacroActions.push_back([this] { saveSelectedSkin(defaultSkinId()); });
}

void PadsAppManager::clearTracks() {
    BVDebug::log(BV_TAG, "BEGIN", true);
    const std::vector<Track*> tracks = getDatabase()->getDownloadedTracks();
    if (tracks.empty()) return;
    for (Track* track : tracks) {
        // The track path names a file inside the track's own folder. Dropping the last component
        // gives that folder, so whatever lies beside the file goes too.
        BVDirectory::remove(BVPath::removeLastComponent(getPathResolver()->getTrackPath(track)));
        track->setIsDownloaded(false);
        // The track must not hold on to a sound whose file has just been removed.
        track->setSound(nullptr);
    }
    BVDebug::log(BV_TAG, deleted(tracks.size(), "tracks"), true);
    _postMacroActions.push_back([this] { saveSelectedTrack(getDefaultTrack()); });
    BVDebug::log(BV_TAG, "END", true);
}

void PadsAppManager::clearRecordings() {
    BVDebug::log(BV_TAG, "BEGIN", true);
    const std::string folder = getPathResolver()->getRecordingsFolderPath();
    const size_t files = BVDirectory::getFileNames(folder).size();
    // Fewer than two files cannot make up one recording, so the folder stays as it is. With five
    // files the whole folder is emptied and two recordings are reported.
    if (files < kFilesPerItem) return;
    emptyFolder(folder);
    BVDebug::log(BV_TAG, deleted(files / kFilesPerItem, "recordings"), true);
    BVDebug::log(BV_TAG, "END", true);
}

void PadsAppManager::clearClasses() {
    BV_LOG_SCOPE();
    // The common root goes in one step, so the loop below only has to bring the packs in memory
    // into line with the disk.
    BVDirectory::remove(getPathResolver()->getDrumClassesRootPath());
    for (DrumClass* pack : getDatabase()->getLessons()) {
        pack->setIsDownloaded(false);
        pack->setPreview(nullptr);
    }
}

}  // namespace tbx
