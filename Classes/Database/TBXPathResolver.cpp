/*
 * Builds the app's file paths and web addresses from fixed folders and from the names and ids of
 * kits, packs, tracks and recordings. Names and ids are checked before they become part of a
 * result, and a refused one is logged and gives an empty string. The helpers pass an empty folder
 * on as empty, so a refusal in an inner step reaches the caller instead of leaving a bare file
 * name that looks like a path. Callers have to treat an empty result as no path.
 */
#include "Database/TBXPathResolver.h"

#include <algorithm>
#include <string_view>

#include "BuildSettings.h"
#include "Model/TBXDrumClass.h"
#include "Model/TBXPad.h"
#include "Model/TBXTrack.h"
#include "brenlib/Catalog/BVKit.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "engine/FileUtils.h"

namespace tbx {
namespace {

// This version and the next go into the query of the fetch address.
constexpr int kSkinsVersion = 3;
constexpr int kClassesVersion = 2;
constexpr char kInitialFolder[] = "initial/";
constexpr char kInitialFirstOpenFolder[] = "initial/fo/";

constexpr char kPadsFileSuffix[] = ".json";

// Makes zero characters visible in the log. The braces build a string of one zero character; the
// literal "\0" would convert to an empty string.
std::string printable(std::string_view name) {
    return BVString::replacing(std::string(name), {'\0'}, "\\0");
}

std::string refuse(const std::string& name) {
    BVDebug::warn(BV_TAG, "Refused an unsafe name: " + printable(name), true);
    return {};
}

/// Logs why `name` + `suffix` is no entry of a folder by itself, when it is not.
bool isSegment(std::string_view name, std::string_view suffix = {}) {
    const std::string_view fault = BVPath::whyNoSegment(name, suffix);
    if (!fault.empty()) {
        BVDebug::warn(BV_TAG, "Refused an unsafe name, as " + std::string(fault) + ": " + printable(name),
                      true);
    }
    return fault.empty();
}

/// `folder` + `name` + `suffix` + `rest`, where `name` + `suffix` is one entry of the folder.
std::string entryUnder(const std::string& folder, const std::string& name, std::string_view suffix = {},
                       std::string_view rest = {}) {
    // `rest` is not checked, so it must be fixed text and not come from data. The folder "audio/",
    // the name "Rock" and the rest "/Sounds/" give "audio/Rock/Sounds/".
    if (folder.empty() || !isSegment(name, suffix)) return {};
    return folder + name + std::string(suffix) + std::string(rest);
}

std::string withoutApostrophes(const std::string& name) {
    return BVString::replacing(name, "'", "");
}

/// `folder` + `rest`. The check is on the finished text, since dropping a blank or an apostrophe
/// from a name can turn it into "..". A refused folder is empty, and stays so.
std::string under(const std::string& folder, const std::string& rest) {
    if (folder.empty()) return {};
    return BVPath::staysInside(rest) ? folder + rest : refuse(rest);
}

/// The same with exactly one "/" between the two.
std::string joinedUnder(const std::string& folder, const std::string& rest) {
    if (folder.empty()) return {};
    return BVPath::staysInside(rest) ? BVPath::join(folder, rest) : refuse(rest);
}

// The characters that may stand unescaped in an address. Plain ranges, unlike `isalnum`, do not
// depend on the locale and take negative `char` values.
bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

/// An address with `id` as exactly one segment of its path.
std::string addressWith(std::string prefix, const std::string& id, const char* suffix) {
    // No escaping helps dot segments, which servers decode before they resolve them; nor slashes, which
    // some decode too.
    if (!isSegment(id)) return {};
    // Works byte by byte: "a b" becomes "a%20b", and the two UTF-8 bytes of "é" become "%C3%A9".
    // Without the cast to `unsigned char`, a negative `char` would be widened with its sign and
    // print as "%FFFFFFC3".
    for (char c : id)
        prefix +=
            isUnreserved(c) ? std::string{c} : brenlib::formatString("%%%02X", static_cast<unsigned char>(c));
    return prefix + suffix;
}

}  // namespace

PathResolver* PathResolver::current() {
    // The app manager must exist by now and hold a resolver of this class, as the cast is
    // unchecked.
    return static_cast<PathResolver*>(BVAppManager::_sharedInstance->getPathResolver());
}

std::string PathResolver::getDBPath() const {
    return BVFile::getWritablePath("db/tbx_kit_list.db");
}

std::string PathResolver::getJsonPathKitsDownloaded() const {
    return BVFile::getWritablePath("db/kits_downloaded.json");
}

std::string PathResolver::getJsonPathSkins() const {
    return BVFile::getWritablePath("db/skins.json");
}

bool PathResolver::isMisnamed(const BVKit* kit) {
    const std::string& name = kit->getName();
    // Checks both forms in which the name reaches the disk: as it is for the folder in
    // `getKitPath`, and without apostrophes for the file in `getJsonPathRepositionedKit`.
    // "Rock'n'Roll" is tested as such and as "RocknRoll" with ".json". An empty name does not
    // count as misnamed.
    return !name.empty() && !(isSegment(name) && isSegment(withoutApostrophes(name), kPadsFileSuffix));
}

bool PathResolver::isMisnamed(const DrumClass* pack) {
    // The id is tested, not the name, because `getDrumClassesPath` and the download address are
    // built from it.
    return !pack->getId().empty() && !isSegment(pack->getId());
}

bool PathResolver::isMisnamed(const Track* track) {
    return !track->getId().empty() && !isSegment(track->getId());
}

std::string PathResolver::getJsonPathRepositionedKit(const BVKit* kit) const {
    return entryUnder(BVFile::getWritablePath("db/"), withoutApostrophes(kit->getName()), kPadsFileSuffix);
}

std::string PathResolver::getKitPath(const BVKit* kit) const {
    return entryUnder(BVFile::getWritablePath("audio/"), kit->getName(), {}, "/Sounds/");
}

std::string PathResolver::getPadsFilePath(const BVKit* kit) const {
    return under(getKitPath(kit), "config.json");
}

std::string PathResolver::getPadSoundEfectFilePath(const BVKit* kit, const Pad* pad) const {
    // "Kick 01" becomes "kick01.ogg", so sample files need lower-case names without blanks. The
    // result is empty when either the kit's or the pad's name is refused.
    return under(getKitPath(kit),
                 BVString::replacing(BVString::lowercased(pad->getName()), " ", "") + ".ogg");
}

std::string PathResolver::getDrumClassesRootPath() const {
    return BVFile::getWritablePath("/classes");
}

std::string PathResolver::getDrumClassesPath(const DrumClass* pack) const {
    return entryUnder(getDrumClassesRootPath() + "/", pack->getId(), {}, "/");
}

std::string PathResolver::getLessonTrackPath(const DrumClass* pack, int lesson, bool firstOpen) const {
    const std::string folder = firstOpen ? getFirstOpenLessonPath(pack) : getDrumClassesPath(pack);
    // The first-open folder comes without a slash at its end and the other one with it, hence the
    // join that leaves exactly one. Lesson 3 gives "class_3.ogg".
    return joinedUnder(folder, "class_" + std::to_string(lesson) + ".ogg");
}

std::string PathResolver::getLessonPreviewPath(const DrumClass* pack) const {
    return joinedUnder(getDrumClassesPath(pack), "preview.ogg");
}

std::string PathResolver::getFirstOpenRootPath() const {
    return BVFile::getWritablePath("fo/");
}

std::string PathResolver::getFirstOpenLessonPath(const DrumClass* pack) const {
    // Named after the pack's name, while `getDrumClassesPath` uses its id.
    return entryUnder(getFirstOpenRootPath(), pack->getName());
}

std::string PathResolver::getTracksRootPath() const {
    return BVDirectory::getWritablePath("Tracks", false);
}

std::string PathResolver::getTrackPath(const Track* track) const {
    // The root has no slash at its end, so one is added here.
    return entryUnder(getTracksRootPath() + "/", track->getId(), {}, "/audio.ogg");
}

std::string PathResolver::getRecordingsFolderPath() const {
    return BVDirectory::getWritablePath("Recordings", false);
}

std::string PathResolver::getRecordingFilePath(const std::string& name, const std::string& extension) const {
    return joinedUnder(getRecordingsFolderPath(), name + extension);
}

std::string PathResolver::getRecordingJsonPath(const std::string& name) const {
    return getRecordingFilePath(name, ".json");
}

std::vector<std::string> PathResolver::getRecordingsPath() const {
    std::vector<std::string> paths = engine::FileUtils::shared().listFiles(getRecordingsFolderPath());
    // Other files of a recording, such as its audio, can lie in the same folder, so only the
    // ".json" ones are kept.
    std::erase_if(
        paths, [](const std::string& path) { return engine::FileUtils::getFileExtension(path) != ".json"; });
    return paths;
}

std::string PathResolver::getSavingTakesFolderPath() const {
    return BVDirectory::getWritablePath("TempFiles/saving", false);
}

std::string PathResolver::getTempRecordFilePath() const {
    return BVDirectory::getWritablePath("TempFiles/recordTemp.flac", true);
}

std::string PathResolver::getTempSoundPath(int pad) const {
    return BVDirectory::getWritablePath("TempFiles/pad" + std::to_string(pad) + ".ogg", true);
}

std::string PathResolver::getInitialDBResourcePath() const {
    return under(kInitialFolder, "db.json");
}

std::string PathResolver::getInitialKitResourcePath(const std::string& name) const {
    return under(kInitialFolder, name + ".zip");
}

std::string PathResolver::getInitialTrackResourcePath(const std::string& name) const {
    return under(kInitialFolder, name + ".ogg");
}

std::string PathResolver::getInitialFirstOpenResourcePath() const {
    return under(kInitialFirstOpenFolder, "fo.json");
}

std::string PathResolver::getInitialFirstOpenLessonPackPath(const DrumClass* pack) const {
    // The archive is looked up in capitals but the thumbnail below by the name as it stands; the
    // difference matters where file names are case-sensitive.
    return under(kInitialFirstOpenFolder, BVString::uppercased(pack->getName()) + ".zip");
}

std::string PathResolver::getFirstOpenThumbnail(const DrumClass* pack) const {
    return under(kInitialFirstOpenFolder, pack->getName() + ".png");
}

std::string PathResolver::getLanguageFile(const std::string& language) const {
    return under("localization/", language + ".xml");
}

std::string PathResolver::getApiUrl() const {
    return ZEMBRAK_API_URL;
}

std::string PathResolver::getFetchUrlPath(int64_t timestamp, int) const {
    // Holds no host, unlike `getLessonInfoUrl`. A timestamp of 0 gives
    // "/api/fetch?timestamp=0&skinsVersion=3&classesVersion=2".
    return "/api/fetch?timestamp=" + std::to_string(timestamp) +
           "&skinsVersion=" + std::to_string(kSkinsVersion) +
           "&classesVersion=" + std::to_string(kClassesVersion);
}

std::string PathResolver::getLessonInfoUrl(const std::string& packId) const {
    return addressWith(getApiUrl() + "/api/classes/", packId, "/lessons");
}

std::string PathResolver::getDownloadUrl(const BVKit* kit) const {
    // The base address must be a string literal, since it is joined to the next one at compile
    // time. The address goes by the kit's id, though its folder on disk goes by the name.
    return addressWith(ZEMBRAK_STORAGE_URL "/public/kits/", kit->getId(), "/Sounds.zip");
}

std::string PathResolver::getDownloadUrl(const DrumClass* pack) const {
    return addressWith(ZEMBRAK_STORAGE_URL "/public/classes/", pack->getId(), "/package.zip");
}

}  // namespace tbx
