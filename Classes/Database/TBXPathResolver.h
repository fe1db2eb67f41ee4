#pragma once

#include <string>
#include <vector>

#include "brenlib/Managers/BVPathResolver.h"

namespace tbx {

class DrumClass;
class Pad;
class Track;

/// Forms every local path and server address, and so decides the layout of the writable folder
/// (docs/catalog.md). Ids and names come from outside. The id of a course or a track, and the name of a
/// kit, become folders and files: each must be one plain segment of a path (`BVPath::isPlainSegment`).
/// One that is not, or any other that would lead out of its folder or to another address, is logged and
/// gives the empty text, on which every operation fails.
class PathResolver : public BVPathResolver {
public:
    /// The resolver of the shared application manager.
    static PathResolver* current();

    /// Whether the name of a kit, or the id of a course or a track, is there but can be no plain segment of
    /// the paths of its files: it could share another's folder or lie inside it, or is too long. The
    /// catalog leaves such a record out, with a log line that says why. An empty one names nothing, and
    /// its record stays, though it has no files.
    static bool isMisnamed(const BVKit* kit);
    static bool isMisnamed(const DrumClass* pack);
    static bool isMisnamed(const Track* track);

    // The database and the kits.
    std::string getDBPath() const override;
    std::string getJsonPathKitsDownloaded() const;
    std::string getJsonPathSkins() const;
    std::string getJsonPathRepositionedKit(const BVKit* kit) const;
    std::string getKitPath(const BVKit* kit) const override;
    std::string getPadsFilePath(const BVKit* kit) const;
    std::string getPadSoundEfectFilePath(const BVKit* kit, const Pad* pad) const;

    // Lesson packs.
    std::string getDrumClassesRootPath() const;
    std::string getDrumClassesPath(const DrumClass* pack) const;
    std::string getLessonTrackPath(const DrumClass* pack, int lesson, bool firstOpen) const;
    std::string getLessonPreviewPath(const DrumClass* pack) const;
    std::string getFirstOpenRootPath() const;
    std::string getFirstOpenLessonPath(const DrumClass* pack) const;

    // Tracks and recordings.
    std::string getTracksRootPath() const;
    std::string getTrackPath(const Track* track) const;
    std::string getRecordingsFolderPath() const;
    /// `extension` comes with its dot.
    std::string getRecordingFilePath(const std::string& name, const std::string& extension) const;
    std::string getRecordingJsonPath(const std::string& name) const;
    /// The records of all kept recordings.
    std::vector<std::string> getRecordingsPath() const;
    /// Takes that the user has chosen to keep, on their way into the recordings.
    std::string getSavingTakesFolderPath() const;
    /// These two create their folder.
    std::string getTempRecordFilePath() const;
    std::string getTempSoundPath(int pad) const;

    // Assets.
    std::string getInitialDBResourcePath() const;
    std::string getInitialKitResourcePath(const std::string& name) const;
    std::string getInitialTrackResourcePath(const std::string& name) const;
    std::string getInitialFirstOpenResourcePath() const;
    std::string getInitialFirstOpenLessonPackPath(const DrumClass* pack) const;
    std::string getFirstOpenThumbnail(const DrumClass* pack) const;
    std::string getLanguageFile(const std::string& language) const;

    // Servers.
    std::string getApiUrl() const override;
    /// Ignores `version`: the app announces the versions of its skins and lessons instead.
    std::string getFetchUrlPath(int64_t timestamp, int version) const override;
    std::string getLessonInfoUrl(const std::string& packId) const;
    std::string getDownloadUrl(const BVKit* kit) const override;
    std::string getDownloadUrl(const DrumClass* pack) const;
};

}  // namespace tbx
