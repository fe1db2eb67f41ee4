/*
 * Connects the view, instrument and managers of the pads screen and turns posted events into calls
 * on them. `init` builds the instrument, then the managers that borrow it, then starts to open a
 * given kit and only then listens. Stored volumes are read through the app manager and passed to
 * the instrument by pad name, in loops over `_pads`, which loading a kit fills. A take runs on a
 * recorder made at the first start and goes to the save scene when it stops.
 */
#include "Controllers/TBXScreenPadsController.h"

#include "Analytics/TBXAnalytics.h"
#include "Audio/TBXPadsInstrument.h"
#include "Components/Grid/TBXTouchManager.h"
#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Controllers/TBXRecorderController.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/Components/TBXManagerFactory.h"
#include "Manager/Components/TBXTopMenuManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Manager/TBXAttributeMapsManager.h"
#include "Manager/TBXSkinsManager.h"
#include "Scenes/TBXSaveRecordingScene.h"
#include "Scenes/TBXScreenPadsScene.h"
#include "brenlib/Application/BVApplication.h"
#include "brenlib/Audio/BVAudioEngine.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

constexpr const char* kTag = "ScreenPadsController";
constexpr const char* kModeController = "realisticDrum";
constexpr float kDefaultVolume = 1;

}  // namespace

ScreenPadsController::ScreenPadsController(BVBaseScene* scene, PadsKit* kit)
    : _scene(scene), _kitToOpen(kit) {}

ScreenPadsController::~ScreenPadsController() {
    // Goes to the recorder directly, because this class's own `stopRecording` would also open the
    // save scene. Without a running take the call does nothing.
    if (_recorder) _recorder->stopRecording();
}

bool ScreenPadsController::init() {
    if (!_scene) return false;
    AttributeMapsManager::init();
    _appManager = PadsAppManager::shared();
    _overlay = Load::create();
    setReady(false);
    // Must precede the managers, since the drums manager is given the raw pointer.
    createInstrument();
    if (!_overlay || !initComponentsManagers()) return false;

    if (_kitToOpen) {
        // `openKit` does not set the flag itself; until `onKitLoaded` clears it, a picked kit is
        // ignored.
        _busy = true;
        openKit(_kitToOpen, false);
    }
    registerCallbacks();
    return true;
}

void ScreenPadsController::createInstrument() {
    _instrument = std::make_unique<PadsInstrument>();
    _instrument->onLoaded = [this] { onKitLoaded(); };
}

bool ScreenPadsController::initComponentsManagers() {
    _managers[TopMenu] = ManagerFactory::createTopMenuManager();
    _managers[Drums] = ManagerFactory::createDrumsManager(_instrument.get());

    PadsInitParams params;
    params.view = _scene->getView();
    params.pads = _pads;
    for (const auto& [key, manager] : _managers) {
        // The first manager that is absent or fails ends the setup with `_managersReady` still
        // false, which also keeps `goBack` from asking the top menu.
        if (!manager || !manager->init(&params)) return false;
    }

    _managersReady = true;
    // The drums take no input until `onLoadKit` has handed them a kit.
    getDrumsManager()->setInputEnabled(false);
    getDrumsManager()->addFinishedVolumeListener(
        [this](const std::string& padName, float volume) { changeInstrumentVolume(padName, volume); });
    return true;
}

template <class Posted>
void ScreenPadsController::listenSilenced(std::function<void(const Posted&)> listener) {
    _events.listen<Posted>([this, listener = std::move(listener)](const Posted& event) {
        _instrument->stopAll();
        listener(event);
    });
}

void ScreenPadsController::registerCallbacks() {
    // Not silenced up front: a pick that is ignored because a kit is still opening does not cut
    // the sounding pads.
    _events.listen<Event::KitSelectedConfirmed>([this](const auto& event) { onKitSelectedConfirmed(event); });
    listenSilenced<Event::GameMode>([this](const auto&) { applyGameModeEvent(); });
    listenSilenced<Event::OpenVolumeMode>([this](const auto&) { getDrumsManager()->openVolumeMode(); });
    listenSilenced<Event::CloseVolumeMode>([this](const auto&) { closeVolumeMode(); });
    listenSilenced<Event::ResetVolume>([this](const auto&) {
        resetAllVolumes();
        getDrumsManager()->onResetVolumesPressed();
    });
    listenSilenced<Event::SaveVolume>([this](const auto&) {
        // Saving comes first because it asks the drums manager for the volume on the fader, which
        // has to be read while volume mode is still open.
        saveAllVolumes();
        closeVolumeMode();
    });
    // The drums manager listens ahead of us, so the new side is stored by now.
    _events.listen<Event::LeftHanded>([this](const auto&) { getTopMenuManager()->updateLeftHandedButton(); });
    listenSilenced<Event::OpenMenu>([this](const auto& event) {
        Analytics::leftMenuPressed();
        _appManager->getSceneManager()->goToMenuScene(event.category);
    });
    listenSilenced<Event::OpenMenuSettings>(
        [this](const auto&) { _appManager->getSceneManager()->goToMenuSettingsScene(); });
    listenSilenced<Event::TrackSelected>([this](const auto& event) {
        // Keeps `openTrackFile` from putting the kit's track over this choice when its download
        // ends later.
        _musicChosen = true;
        getTopMenuManager()->pauseMusic();
        getTopMenuManager()->openTrack(event.track, true);
    });
    listenSilenced<Event::SoundSelected>([this](const auto& event) {
        _musicChosen = true;
        loadTrack(event.sound, true);
    });
    _events.listen<Event::SkinChanged>([this](const auto& event) { loadSkin(event.skin, false); });
    listenSilenced<Event::StartRecording>([this](const auto&) { startRecording(); });
    listenSilenced<Event::StopRecording>([this](const auto&) {
        getTopMenuManager()->pauseMusic();
        stopRecording();
    });
}

void ScreenPadsController::applyGameModeEvent() {
    if (!_scene) return;
    // Read before the flip: on page 0 this is true and the view goes to page 1; on page 1 it is
    // false and the view goes back to 0. Only the way to the drums clears the touches.
    const bool toDrums = _scene->getView()->getPage(kModeController) == 0;
    _scene->getView()->setPage(kModeController, toDrums ? 1 : 0);
    if (!toDrums) return Analytics::modePressed("pads", "");
    TouchManager::clearTouches();
    const Skin* skin = SkinsManager::shared()->getSelectedSkin();
    Analytics::modePressed("drums", skin ? skin->getName() : "");
}

template <class Manager>
Manager* ScreenPadsController::findManager(ManagerKey key) const {
    const auto found = _managers.find(key);
    // Gives null both for a key without an entry and for a manager of another type.
    return found == _managers.end() ? nullptr : dynamic_cast<Manager*>(found->second.get());
}

TopMenuManager* ScreenPadsController::getTopMenuManager() const {
    return findManager<TopMenuManager>(TopMenu);
}

DrumsManager* ScreenPadsController::getDrumsManager() const {
    return findManager<DrumsManager>(Drums);
}

ScreenPadsScene* ScreenPadsController::getPadsScene() const {
    return dynamic_cast<ScreenPadsScene*>(_scene);
}

bool ScreenPadsController::goBack() {
    // An open popup takes the back key before the top menu is asked.
    if (!_noInternet) return _managersReady && getTopMenuManager()->goBack();
    _noInternet->close();
    return true;
}

void ScreenPadsController::showNotice(const std::string& page) {
    auto* notice = _scene->getView()->getChild<ui::Component>("notice");
    notice->setPageName("text", page);
    notice->getTransition("show")->play();
}

// Volumes. These go by the kit's pads, not by the drums: a skin may still be on its way.

void ScreenPadsController::changeAllInstrumentsVolume() {
    for (const Pad* pad : _pads) {
        changeInstrumentVolume(pad->getName(), _appManager->getVolumeDrum(pad->getName(), nullptr, false));
    }
}

void ScreenPadsController::changeInstrumentVolume(const std::string& padName, float volume) {
    _instrument->setInstrumentVolume(padName, volume);
}

void ScreenPadsController::resetAllVolumes() {
    BVDebug::log(kTag, "Reseting volumes to default", true);
    storeAndApplyVolumes([](const std::string&) { return kDefaultVolume; });
}

void ScreenPadsController::saveAllVolumes() {
    BVDebug::log(kTag, "Saving volumes", true);
    // The drum on the fader goes into the same save as the others.
    const auto onFader = getDrumsManager()->getSelectedVolume();
    // With the fader on pad `a` at 1.5 and 0.8 stored for pad `b`, the save holds 1.5 for `a` and
    // 0.8 for `b`. The reference to `onFader` stays valid because the function is used up before
    // this method returns.
    storeAndApplyVolumes([this, &onFader](const std::string& padName) {
        return onFader && onFader->first == padName ? onFader->second
                                                    : _appManager->getVolumeDrum(padName, nullptr, false);
    });
}

// One save for the kit: the user's data is encrypted and synced whole each time.
void ScreenPadsController::storeAndApplyVolumes(const std::function<float(const std::string&)>& volumeOf) {
    // All values are gathered before the save, since `volumeOf` may read the stored ones; the
    // instrument then gets the same numbers that were saved.
    std::vector<std::pair<std::string, float>> volumes;
    for (const Pad* pad : _pads) volumes.emplace_back(pad->getName(), volumeOf(pad->getName()));
    _appManager->saveDrumVolumes(volumes, nullptr);
    for (const auto& [padName, volume] : volumes) changeInstrumentVolume(padName, volume);
}

void ScreenPadsController::closeVolumeMode() {
    getDrumsManager()->closeVolumeMode();
}

// Recording.

void ScreenPadsController::startRecording() {
    BV_LOG_SCOPE();
    // With the audio engine paused no take is tried: the button goes back to idle, without a
    // notice.
    if (BVApplication::shared()->getAudioEngine()->isPaused())
        return _scene->getView()->setPage("recorder", 0);

    BVDebug::log(kTag, "Start Recording");
    if (!_recorder) {
        _recorder = std::make_shared<RecorderController>();
        _recorder->onProgress = [this](float seconds) { getTopMenuManager()->updateRecordingTime(seconds); };
        _recorder->init();
    }
    _recorder->startRecording(_appManager->getPathResolver()->getTempRecordFilePath());
    // The start returns no result, so the recorder's state decides; a failure resets the button
    // and shows a notice.
    if (_recorder->isRecording()) return;
    _scene->getView()->setPage("recorder", 0);
    showNotice("takeFailed");
}

void ScreenPadsController::stopRecording() {
    BV_LOG_SCOPE();
    if (!_recorder || !_recorder->isRecording()) return;
    BVDebug::log(kTag, "Stop Recording");
    // The file must be complete before the save scene opens. The time set to 0 next is not
    // overwritten, since the frame callback ended with the take.
    _recorder->stopRecording();
    getTopMenuManager()->updateRecordingTime(0);
    auto* saving =
        dynamic_cast<SaveRecordingScene*>(_appManager->getSceneManager()->goToSaveRecordingScene());
    // The recorder still answers for the take just ended, as no new one has begun. If the scene
    // that opened is not a save scene, nothing is told.
    if (saving && _recorder->wasCutShort()) saving->tell(SaveRecordingScene::CUT_SHORT);
}

}  // namespace tbx
