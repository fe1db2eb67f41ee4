/*
 * Runs the pads screen's top bar and its one music player. Touches on the bar and the options
 * panel become events for the rest of the app or calls that play, pause and stop the track. init
 * finds the children first, since the later steps write to them, and ends by opening the selected
 * track without playing it. `_isStarted` and `_isPaused` tell playMusic whether to start or
 * resume, and the player's callbacks keep the slider, the time and the button in step. Music
 * requested while a kit loads waits for onKitLoaded.
 */
#include "Manager/Components/TBXTopMenuManager.h"

#include "Analytics/TBXAnalytics.h"
#include "Analytics/TBXScreenTracker.h"
#include "Components/TBXModalMoreDrumSongsComponent.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXMenuManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Catalog/BVCatalogEvents.h"
#include "brenlib/Misc/BVDateTimeFormatter.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVString.h"
#include "engine/Scheduler.h"
#include "ui/Slider.h"

namespace tbx {
namespace {

// Sliders count from 0 to 100 and the player in fractions: a slider at 25 is position 0.25.
constexpr float kPercent = 100;
/// Capitals have no descenders, so they look centred only when they sit a little low.
constexpr float kTitleDrop = 2;

// The values are the page numbers of the navigation controller, so their order matters.
enum NavigationPage { NoMusic, MusicLoaded };

template <class Posted>
void post(const Posted& event) {
    BVEventBus::shared()->post(event);
}

}  // namespace

TopMenuManager::TopMenuManager(const TopMenuParams& params) : _params(params) {}

TopMenuManager::~TopMenuManager() = default;

bool TopMenuManager::init(InitParams* params) {
    _view = params->view;
    _appManager = PadsAppManager::shared();
    // Holds until onKitLoaded. Music asked for before that is remembered and not played.
    _isKitLoading = true;

    findChildren();
    // Added to the position from the layout, so a second init on the same view would lower the
    // title again.
    _titleText->setY(_titleText->getY() + kTitleDrop);
    for (const std::string& name :
         {std::string("componentModalEndGame"), std::string("background"), _params.safeArea}) {
        // These children are optional, and a view without them is fine.
        if (ui::Object* child = _view->getChild(name)) child->setVisible(false);
    }
    bindButtons();
    bindModal();

    updateText(_appManager->getSelectedKit());
    // An update of the database may bring another name for the selected kit, so the title is set
    // again.
    _events.listen<brenlib::Event::DbUpdated>(
        [this](const auto&) { updateText(_appManager->getSelectedKit()); });
    setSliderValue(0);
    closeMorePlayer();
    // Comes last because it returns early when there is no track; the slider and the panel are
    // already in their starting state by then. False loads the track silently.
    openTrack(_appManager->getSelectedOrDefaultTrack(), false);
    return true;
}

void TopMenuManager::findChildren() {
    _titleText = _view->getChild(_params.title);
    _titleSmallText = _view->getChild(_params.titleSmall);
    _progressSlider = _view->getChild<ui::Slider>(_params.progressSlider);
    _playButton = _view->getChild<ui::Component>(_params.playButton);
    _recordingButton = _view->getChild<ui::Component>(_params.recordingButton);
    _timeText = _view->getChild(_params.timeText);
    _musicNameText = _view->getChild(_params.musicNameText);
    _modalMorePlayer = _view->getChild<ModalMoreDrumSongsComponent>(_params.modalMore);
    _modalBackground = _view->getChild(_params.modalBackground);
}

void TopMenuManager::listen(const std::string& child, ui::EventType type, std::function<void()> action) {
    _view->getChild(child)->addListener(type, _alive.guard([action = std::move(action)](ui::Event& event) {
        // Stopped even for a cancelled event, so the touch does not travel on to the parents. The
        // action runs only when the event was not cancelled.
        event.stopPropagation();
        if (!event.cancelled) action();
    }));
}

void TopMenuManager::bindButtons() {
    using enum ui::EventType;
    listen(_params.menuButton, TouchBegin, [this] {
        post(Event::OpenMenu{});
        // Paused and not stopped, so the track can go on from the same place.
        pauseMusic();
    });
    listen(_params.songButton, Click, [this] {
        _view->setPage(_params.navigationController, NoMusic);
        showMorePlayer(true);
    });
    listen(_params.moreButton, Click, [this] {
        Analytics::optionsPressed();
        openMorePlayer();
    });
    // The button has switched the page already.
    listen(_params.recordingButton, Click, [this] {
        // A page other than 0 therefore means that recording has just been switched on.
        _view->getPage("recorder") != 0 ? post(Event::StartRecording{}) : post(Event::StopRecording{});
    });
    listen(_params.resetButton, Click, [] { post(Event::ResetVolume{}); });
    listen(_params.saveButton, Click, [this] {
        post(Event::SaveVolume{});
        showVolumeBar(false);
    });
    listen(_params.backVolumeButton, Click, [this] { leaveVolumeMode(); });
    listen(_params.modalBackground, Click, [this] { closeMorePlayer(); });
    listen(_params.playButton, TouchEnd, [this] { togglePlayback(); });
    listen(_params.progressSlider, Changed, [this] {
        if (_player)
            _player->setCurrentPositionPercent(static_cast<float>(_progressSlider->getValue()) / kPercent);
    });
}

void TopMenuManager::bindModal() {
    ModalMoreDrumSongsComponent& modal = *_modalMorePlayer;
    // A missing volume slider is only logged, and the panel's buttons are still bound.
    if (!modal.initComponents()) BVDebug::warn(BV_TAG, "The options panel has no volume slider");
    modal.setMusicVolume(_appManager->getVolumeMusic() * kPercent);

    const auto hide = _alive.guard([this] { showMorePlayer(false); });
    modal.addClickButtonCloseListener(hide);
    modal.addListenerClickButtonBackMusics(hide);
    modal.addClickButtonDrumsVolumeListener(_alive.guard([this] {
        showMorePlayer(false);
        showVolumeBar(true);
        // After a stop, the next playMusic starts from the beginning and does not resume.
        stopMusic();
        post(Event::OpenVolumeMode{});
    }));
    modal.addClickButtonChangeMusicListener(_alive.guard([this] {
        showMorePlayer(false);
        stopMusic();
        post(Event::OpenMenu{MenuManager::CATEGORY_TRACK});
    }));
    modal.addClickButtonLeftHandedListener([] { post(Event::LeftHanded{}); });
    modal.addClickButtonClosePlayerListener(_alive.guard([this] {
        closeMorePlayer();
        Analytics::closeOptionsPressed();
    }));
    modal.addClickButtonSettingsListener([] { post(Event::OpenMenuSettings{}); });
    // Dragging changes the current player only. The volume is saved when the drag ends.
    modal.addChangedSliderVolumeListener(_alive.guard([this](float volume) {
        if (_player) _player->setVolume(volume);
    }));
    // Captures the app manager and not `this`, so it needs no guard.
    modal.addFinishedSliderVolumeListener(
        [app = _appManager](float volume) { app->saveMusicVolume(volume); });
}

void TopMenuManager::update(UpdateParams* params) {
    if (const auto* padsParams = dynamic_cast<PadsUpdateParams*>(params)) updateText(padsParams->kit);
}

void TopMenuManager::updateText(const PadsKit* kit) {
    // Without a kit the last title stays.
    if (!kit) return;
    const std::string title = BVString::uppercased(kit->getName());
    _titleText->setText(title);
    _titleSmallText->setText(title);
}

void TopMenuManager::onKitLoaded() {
    _isKitLoading = false;
    // The exchange clears the request, so a later kit load does not start the music again. Without
    // a player it is not reached, and the request stays.
    if (_player && std::exchange(_playWhenKitLoaded, false)) playMusic();
}

// The music player.

void TopMenuManager::openTrack(Track* track, bool play) {
    if (!track || !track->getSound()) return;
    openMusic(track->getSound(), play, false);
    // The track is already open here, since openMusic was told not to defer. A track without a
    // sound never becomes the selected one.
    _appManager->saveSelectedTrack(track);
}

void TopMenuManager::openMusic(BVDeviceSound* sound, bool play, bool async) {
    if (!sound) return;
    _view->setPage(_params.navigationController, MusicLoaded);
    // The reference keeps the sound alive until the deferred call has run. The page above changes
    // at once in either case.
    const auto open = [this, sound = engine::RefPtr(sound), play] {
        loadPlayer(sound->getFilePath());
        onMusicLoaded(sound, play);
    };
    // No worker: players belong to the engine thread, and a streamed one reads only the file's header.
    async ? engine::Scheduler::shared().runOnEngineThread(_alive.guard(open)) : open();
}

void TopMenuManager::loadPlayer(const std::string& path) {
    BV_LOG_SCOPE();
    // Also resets the flags for the new player. With `_isStarted` left true and `_isPaused` false,
    // playMusic would neither start nor resume it.
    stopMusic();
    _player = BVStreamedPlayer::createUnique(path);
    _player->setLooping(false);
    _player->setVolume(_appManager->getVolumeMusic());
    _player->setStopTrackCallback([this](bool) { onStopTrack(); });
    _player->setTimeTrackPercentCallback([this](float fraction) { onProgress(fraction); });
    _player->setTimeTrackCallback(
        [this](float seconds) { _timeText->setText(BVDateTimeFormatter::fromMillis(seconds)); });
}

void TopMenuManager::onMusicLoaded(BVDeviceSound* sound, bool play) {
    // If `play` is true during a kit load, the button shows playing at once and the sound follows
    // in onKitLoaded. If it is false, an earlier request is dropped.
    _playWhenKitLoaded = play && _isKitLoading;
    if (play) _trackName = sound->getName();
    if (play && !_isKitLoading) playMusic();
    showPlaying(play);
    setSliderValue(0);
    closeMorePlayer();
    _musicNameText->setText("(" + sound->getName() + ")");
}

void TopMenuManager::playMusic() {
    if (!_player) return;
    Analytics::trackPlay(_trackName, false);
    // Three cases: not started and silent starts from the beginning, started and paused resumes at
    // normal speed, and music that is already running is left alone.
    if (!_isStarted && !_player->isPlaying()) {
        _player->play();
        _isStarted = true;
    } else if (_isStarted && _isPaused) {
        _player->setSpeed(1.0);
        _player->resume();
    }
    _isPaused = false;
}

void TopMenuManager::pauseMusic() {
    showPlaying(false);
    // `_isPaused` is set only when sound was really interrupted, as onProgress takes silence
    // without a pause for the end. The button is reset even without a player.
    if (!_player || !_player->isPlaying()) return;
    _player->pause();
    _isPaused = true;
}

void TopMenuManager::stopMusic() {
    showPlaying(false);
    if (!_player) return;
    _player->stop();
    // Both flags fall together, so the next playMusic calls play and not resume.
    _isPaused = _isStarted = false;
}

// Puts the display back to the start. Called by the player when it stops and by onProgress when it
// finds that the music has ended.
void TopMenuManager::onStopTrack() {
    showPlaying(false);
    setSliderValue(0);
    _timeText->setText(BVDateTimeFormatter::fromMillis(0));
    _isPaused = _isStarted = false;
}

void TopMenuManager::togglePlayback() {
    if (!_player) return;
    if (_player->isPlaying()) {
        pauseMusic();
        return Analytics::trackPause(_musicNameText->getText());
    }
    // Set before playMusic, which reports this name.
    _trackName = _musicNameText->getText();
    playMusic();
    showPlaying(true);
}

void TopMenuManager::onProgress(float fraction) {
    setSliderValue(fraction * kPercent);
    // Music that was started and is silent without a pause has ended, or its file cannot be read.
    const bool ended = fraction >= 1 || (_isStarted && !_isPaused);
    // At fraction 0.4, a paused track is not ended and is left alone, while a started one that has
    // gone silent is stopped and the display reset. As long as the player still sounds, nothing
    // happens, even at 1.
    if (!ended || _player->isPlaying()) return;
    stopMusic();
    onStopTrack();
}

void TopMenuManager::showPlaying(bool playing) {
    getButtonPlayController()->setPage(playing);
}

void TopMenuManager::setSliderValue(double value) {
    _progressSlider->setValue(value);
}

// The options panel and the bar's other controls.

void TopMenuManager::showMorePlayer(bool shown) {
    if (shown) {
        _modalBackground->setVisible(true);
        _modalMorePlayer->setVisible(true);
    }
    // Hiding only switches the page. The panel and its background stay visible until
    // removeMorePlayer is called.
    _view->setPage(_params.morePlayerController, shown);
}

void TopMenuManager::openMorePlayer() {
    showMorePlayer(true);
    ScreenTracker::shared()->startTrackingTime("OptionsMenu");
}

// Counts as a return to the pads for the time tracking. init and onMusicLoaded come through here
// too, not just the close button.
void TopMenuManager::closeMorePlayer() {
    showMorePlayer(false);
    ScreenTracker::shared()->startTrackingTime("ScreenPads");
}

void TopMenuManager::removeMorePlayer() {
    _modalBackground->setVisible(false);
    _modalMorePlayer->setVisible(false);
}

void TopMenuManager::showVolumeBar(bool shown) {
    _view->setPage(_params.volumeController, shown);
}

// Shared by the bar's back button and goBack, so both ways out post the event. Saving hides the
// bar without it.
void TopMenuManager::leaveVolumeMode() {
    showVolumeBar(false);
    post(Event::CloseVolumeMode{});
}

// Closes one layer per call, the options panel before the volume bar. False means that neither was
// open and the caller has to handle the step back.
bool TopMenuManager::goBack() {
    if (_view->getPage(_params.morePlayerController) == 1) {
        closeMorePlayer();
    } else if (_view->getPage(_params.volumeController) == 1) {
        leaveVolumeMode();
    } else {
        return false;
    }
    return true;
}

void TopMenuManager::updateRecordingTime(float seconds) {
    _recordingButton->getChild("n77")->setText(BVDateTimeFormatter::fromMillis(seconds));
}

void TopMenuManager::updateLeftHandedButton() {
    _modalMorePlayer->showSide();
}

ui::Controller* TopMenuManager::getButtonPlayController() const {
    return _playButton->getController("button");
}

ui::Controller* TopMenuManager::getMenuController() const {
    return _view->getController(_params.menuController);
}

}  // namespace tbx
