// The user's choices, and the remote values that stand in until there are any.

#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"

namespace tbx {
namespace {

constexpr const char* kFirstGuideKey = "showFirstGuide";
constexpr const char* kStartCountKey = "appStartCount";
constexpr const char* kKitKey = "selectedKitId";
constexpr const char* kTrackKey = "selectedTrackId";
constexpr const char* kSkinKey = "selectedSkinId";
constexpr const char* kMusicVolumeKey = "music_volume";
constexpr const char* kLeftHandedKey = "left_handed";
constexpr const char* kRimshotKey = "rimshot";
constexpr const char* kConsentCopyKey = "has_user_consent_tbx";

constexpr float kDefaultMusicVolume = 0.4f;
constexpr float kDefaultDrumVolume = 1.0f;
/// A slider's 0 to 100 cover the drum volumes from 0 to 2.
constexpr float kSliderStepsPerDrumVolume = 50.0f;

}  // namespace

std::string PadsAppManager::defaultKitId() const {
    return BVRemoteConfig::shared()->getString("default_kit");
}

std::string PadsAppManager::defaultTrackId() const {
    return BVRemoteConfig::shared()->getString("default_track");
}

std::string PadsAppManager::defaultSkinId() const {
    return BVRemoteConfig::shared()->getString("default_skin");
}

bool PadsAppManager::isStaticModeContinuous() const {
    return BVRemoteConfig::shared()->getBool("static_mode_continuous");
}

// The remote default is returned but not stored. A user who has never chosen a kit therefore
// follows any later change of the remote value, while a saved choice stays. Tracks and skins work
// in the same way.
std::string PadsAppManager::getSelectedKitId() const {
    return _userData->getString(kKitKey, defaultKitId());
}

// A null kit leaves the saved choice as it is. The outgoing kit loses its flag before the new id
// is stored; the flag of the new kit is not set here.
void PadsAppManager::saveSelectedKit(PadsKit* kit) {
    if (!kit) return;
    if (PadsKit* previous = getSelectedOrDefaultKit()) previous->setSelected(false);
    _userData->setString(kKitKey, kit->getId(), true);
}

std::string PadsAppManager::getSelectedTrackId() const {
    return _userData->getString(kTrackKey, defaultTrackId());
}

void PadsAppManager::saveSelectedTrack(Track* track) {
    if (track) _userData->setString(kTrackKey, track->getId(), true);
}

std::string PadsAppManager::getSelectedSkin() const {
    return _userData->getString(kSkinKey, defaultSkinId());
}

void PadsAppManager::saveSelectedSkin(const std::string& id) {
    _userData->setString(kSkinKey, id, true);
}

bool PadsAppManager::shouldShowFirstGuide() const {
    return _userData->getBool(kFirstGuideKey, true);
}

// Turning the guide off also deletes the first-open content. Turning it on again only changes the
// setting and does not bring that content back.
void PadsAppManager::setShouldShowFirstGuide(bool show) {
    _userData->setBool(kFirstGuideKey, show, true);
    if (!show) deleteFirstOpen();
}

int PadsAppManager::getGameStartCount() const {
    return _userData->getInt(kStartCountKey, 0);
}

// Gives the new count, so the first call ever returns 1.
int PadsAppManager::incrementGameStartCount() {
    const int count = getGameStartCount() + 1;
    _userData->setInt(kStartCountKey, count, true);
    return count;
}

float PadsAppManager::getVolumeMusic() const {
    return _userData->getFloat(kMusicVolumeKey, kDefaultMusicVolume);
}

void PadsAppManager::saveMusicVolume(float volume) {
    _userData->setFloat(kMusicVolumeKey, volume, true);
}

// Volumes are kept per kit: the snare of a kit with the id "rock" is stored under
// "drum_volume_rock_snare". A null kit stands for the selected or default one, and if that cannot
// be found either, the saved id is used by itself. Reading and saving both go through here, so the
// two cannot drift apart.
std::string PadsAppManager::drumVolumeKey(const std::string& drum, PadsKit* kit) {
    if (!kit) kit = getSelectedOrDefaultKit();
    return "drum_volume_" + (kit ? kit->getId() : getSelectedKitId()) + "_" + drum;
}

// With `scaled`, the result is a slider position: a stored 1.0 gives 50 and 2.0 gives 100.
float PadsAppManager::getVolumeDrum(const std::string& drum, PadsKit* kit, bool scaled) {
    const float volume = _userData->getFloat(drumVolumeKey(drum, kit), kDefaultDrumVolume);
    return scaled ? volume * kSliderStepsPerDrumVolume : volume;
}

// The value is stored as given and must be a volume, not a slider position. A slider at 75 has to
// arrive as 1.5, or reading it back scaled would multiply it a second time.
void PadsAppManager::saveDrumVolume(const std::string& drum, float value, PadsKit* kit) {
    _userData->setFloat(drumVolumeKey(drum, kit), value, true);
}

void PadsAppManager::saveDrumVolumes(const std::vector<std::pair<std::string, float>>& volumes,
                                     PadsKit* kit) {
    // Each value is set without saving, and the single save after the loop writes them together.
    // Leaving that save out would keep the new volumes in memory only.
    for (const auto& [drum, value] : volumes) _userData->setFloat(drumVolumeKey(drum, kit), value, false);
    _userData->save();
}

int PadsAppManager::getSidePreference() const {
    return _userData->getInt(kLeftHandedKey, 0);
}

void PadsAppManager::saveSidePreference(int side) {
    _userData->setInt(kLeftHandedKey, side, true);
}

bool PadsAppManager::isRimshotEnabled() const {
    return _userData->getBool(kRimshotKey, false);
}

void PadsAppManager::saveRimshotEnabled(bool enabled) {
    _userData->setBool(kRimshotKey, enabled, true);
}

bool PadsAppManager::getUserConsent() const {
    return _userData->getBool(kConsentCopyKey, false);
}

// Asks whether there is an answer, not what it was. A refusal is stored as false and counts as
// answered, so shouldRequestGdpr does not ask again.
bool PadsAppManager::hasUserConsentId() const {
    return _userData->hasKey(kConsentCopyKey);
}

bool PadsAppManager::shouldRequestGdpr() const {
    return !hasUserConsentId();
}

void PadsAppManager::setUserConsent(bool consent) {
    // This hides the library's rule, which is not virtual, so it must run here too.
    BVAppManager::setUserConsent(consent);
    // getUserConsent and hasUserConsentId read this copy, so without it the consent question would
    // come back.
    _userData->setBool(kConsentCopyKey, consent, true);
}

// Removes the keys instead of writing values, so the getters return to their defaults, remote ones
// for skin and track. The selected kit, drum volumes, start count, guide setting, consent and
// macro markers are not touched.
void PadsAppManager::clearUserData() {
    BV_LOG_SCOPE();
    for (const char* key : {kMusicVolumeKey, kLeftHandedKey, kRimshotKey, kSkinKey, kTrackKey}) {
        _userData->remove(key);
    }
    _userData->save();
}

}  // namespace tbx
