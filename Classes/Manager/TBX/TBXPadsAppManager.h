#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Database/TBXDBManager.h"
#include "Database/TBXPathResolver.h"
#include "Downloaders/TBXKitDownloader.h"
#include "Model/TBXPad.h"
#include "Model/TBXPadsKit.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Misc/BVEventBus.h"
#include "engine/Ref.h"

class BVUserData;

namespace engine {
class HttpRequest;
}

namespace tbx {

class ClassesParser;
class ItemComponent;
class SceneManager;

/// The hub of the app: through it the screens reach the catalog, the scene stack, the user's settings
/// and the lesson scores. One instance lives as long as the process. Engine thread only.
///
/// Catalog records are borrowed from the database. Every setter saves at once.
class PadsAppManager : public BVAppManager {
public:
    /// The score of a lesson that cannot be played yet.
    static constexpr float kLockedScore = -1.0f;
    /// The score, in percent, from which a lesson counts as completed.
    static constexpr float kPassingScore = 70.0f;

    /// Null before `init`.
    static PadsAppManager* shared();

    PadsAppManager();
    ~PadsAppManager() override;

    /// Builds the catalog's parts, becomes the shared instance and counts the start.
    bool init() override;
    /// Loads the translations and the stored catalog and runs the migrations. False when it already ran.
    virtual bool initialize();

    PathResolver* getPathResolver() const override;
    DBManager* getDatabase() const override;
    SceneManager* getSceneManager() const { return _sceneManager.get(); }
    KitDownloader& getKitDownloader() { return _kitDownloader; }

    // Scenes. The first four are on the stack when they are returned, but the caller shows them.

    BVBaseScene* getSplashScene() override;
    BVBaseScene* getGDPRScene() override;
    BVBaseScene* getIDFAScene() override;
    /// The first guide while it is pending, else the main scene.
    BVBaseScene* getInitialScene() override;
    /// Opens the menu or the pads screen, as the remote configuration says.
    BVBaseScene* getMainScene();

    // Kits.

    std::string defaultKitId() const;
    PadsKit* getDefaultKit() const;
    std::string getSelectedKitId() const;
    /// Null when the stored id names no kit. The default kit is unpacked first when it is missing.
    PadsKit* getSelectedKit();
    /// The kit that a screen should open: the selected one, else the default one. Null without either.
    PadsKit* getSelectedOrDefaultKit();
    void saveSelectedKit(PadsKit* kit);
    /// The pack's own kit, else the user's.
    PadsKit* getKitFromLessons(DrumClass* pack);
    /// Unpacks the default kit from the app's assets.
    void copyDefaultKit();
    /// Whether the catalog was loaded without any kit being on the device.
    bool isDownloadDefaultKit() const { return _downloadDefaultKit; }
    bool existsKitFileDownloaded() const;

    /// The kit's pads, in the user's own order when there is one.
    engine::Vector<Pad> getPads(PadsKit* kit);
    /// Stores the order of `items` for the selected kit.
    void saveNewPadPositions(const std::vector<ItemComponent*>& items);

    // Tracks and the device's audio files.

    std::string defaultTrackId() const;
    Track* getDefaultTrack() const;
    std::string getSelectedTrackId() const;
    /// Null when the stored id names no track. The default track is copied first when it is missing.
    Track* getSelectedTrack();
    /// The track that a screen should open: the selected one, else the default one. Null without either.
    Track* getSelectedOrDefaultTrack();
    void saveSelectedTrack(Track* track);
    /// Copies the default track from the app's assets.
    void copyDefaultTrack();

    /// Asks for access to the storage and lists its audio files; then calls `done`, or else `refused`.
    void loadDeviceSounds(const std::function<void()>& done, const std::function<void()>& refused = {});
    engine::Vector<BVDeviceSound> getDeviceSounds() const { return _deviceSounds; }

    // Skins, by id. The stored id may name no skin.

    std::string defaultSkinId() const;
    std::string getSelectedSkin() const;
    void saveSelectedSkin(const std::string& id);

    // Lesson packs.

    /// Makes sure that the pack's lessons are known and current. When they are, calls `done` at once and
    /// gives null; otherwise gives the request that fetches them.
    engine::HttpRequest* getLessonsInfo(DrumClass* pack, const std::function<void(bool)>& done);
    /// Clears the `DrumClass::LESSONS` and `PACKAGE` bits of `mask` from the pack's pending updates.
    void setLessonHasUpdated(DrumClass* pack, uint32_t mask);
    /// Gives the pack its preview sound, when that is on the device.
    void updateLessonsPreview(DrumClass* pack);
    /// The first-open pack that the remote configuration names; null when the user is to pick one.
    DrumClass* getFirstGuidePack() const;
    /// Unpacks a first-open pack from the app's assets and reads its lessons.
    void loadFirstOpenLesson(DrumClass* pack);
    /// Removes the unpacked first-open packs.
    void deleteFirstOpen();

    // Scores, in percent. Lessons count from 0.

    float getDrumLessonScore(DrumClass* pack, int index) const;
    /// Keeps the best score. Beating that of an unlocked lesson posts `Event::LessonCompleted`.
    void scoreDrumLesson(DrumClass* pack, int index, float score);
    bool isDrumLessonUnlocked(DrumClass* pack, int index) const;
    void unlockDrumLesson(DrumClass* pack, int index);
    /// Counts the passed lessons before the first locked one.
    int getNumberOfLessonsCompleted(DrumClass* pack) const;

    // Settings.

    bool shouldShowFirstGuide() const;
    /// Ending the first guide also removes its packs.
    void setShouldShowFirstGuide(bool show);
    int getGameStartCount() const;
    int incrementGameStartCount();
    /// From 0 to 1.
    float getVolumeMusic() const;
    void saveMusicVolume(float volume);
    /// From 0 to 2, or from 0 to 100 when `scaled`. A null kit means the selected one.
    float getVolumeDrum(const std::string& drum, PadsKit* kit, bool scaled);
    void saveDrumVolume(const std::string& drum, float value, PadsKit* kit);
    /// Stores the volume of each drum, and saves the user's data once.
    void saveDrumVolumes(const std::vector<std::pair<std::string, float>>& volumes, PadsKit* kit);
    /// 1 for the left-handed layout, else 0.
    int getSidePreference() const;
    void saveSidePreference(int side);
    bool isRimshotEnabled() const;
    void saveRimshotEnabled(bool enabled);
    bool isStaticModeContinuous() const;

    // The app's own copy of the consent answer. Setting it sets the library's answer as well, and starts
    // the services with it.

    bool getUserConsent() const;
    bool hasUserConsentId() const;
    bool shouldRequestGdpr() const;
    void setUserConsent(bool consent);

    // One-time migrations: see docs/app-shell.md.

    void executeVersionMacros();
    void postExecuteMacros();
    void clearFetch();
    void clearKits();
    void clearSkins();
    void clearUserData();
    void clearTracks();
    void clearRecordings();
    void clearClasses();

    /// Turns the catalog id of default content into the id of its asset, and back.
    static std::string getCorrectResourceId(const std::string& id);

protected:
    void initializeFetchParser() override;
    void initializePathResolver() override;
    void initializeDB() override;
    void initializeAPI() override;

private:
    ClassesParser* getLessonsParser() const;
    void loadTranslations();
    void updateDatabases();
    void updateDownloadedLessons();
    void updateDownloadedKits();
    void updateDownloadedSkins();
    void keepPendingTakes();
    void updateDownloadedTracks();
    void loadFirstOpenLessons();
    void installDefaultContent();
    void removeNonLocalDefaultFiles();
    PadsKit* findKit(const std::string& id) const;
    PadsKit* unpackedIfDefault(PadsKit* kit);
    Track* copiedIfDefault(Track* track);
    std::string drumVolumeKey(const std::string& drum, PadsKit* kit);
    bool storeLessons(DrumClass* pack, const rapidjson::Value& json);
    void runMacrosOnce(const std::vector<std::string>& names, int fileVersion, int appVersion);
    void runMacro(const std::string& name);

    BVUserData* _userData = nullptr;
    std::shared_ptr<SceneManager> _sceneManager;
    KitDownloader _kitDownloader;
    std::vector<std::function<void()>> _postMacroActions;
    engine::Vector<BVDeviceSound> _deviceSounds;
    bool _downloadDefaultKit = true;
    bool _initialized = false;
    TokenHolder _events;
};

}  // namespace tbx
