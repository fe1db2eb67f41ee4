/*
 * Lists the tracks of a category, or the device's audio files when there is none, and lets the
 * user preview or choose one. Both kinds go through `getItemCount` and `getSound`, so the preview
 * code need not tell them apart. A track that is not on the device is first downloaded behind the
 * overlay; `_choosing` then decides whether it is handed to the pads screen or previewed.
 * `_playingIndex` marks the row being previewed, and rows read it when they are rendered, so each
 * change of it is followed by `refreshList`. Leaving the scene happens once a visit, whichever way
 * comes first.
 */
#include "Scenes/Menu/TBXMenuTracksScene.h"

#include <algorithm>
#include <cmath>

#include "Analytics/TBXAnalytics.h"
#include "Components/Menu/TBXSoundFileComponent.h"
#include "Components/TBXLoad.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVString.h"
#include "engine/Scheduler.h"
#include "ui/List.h"
#include "ui/Package.h"

namespace tbx {
namespace {

constexpr const char* kTag = "MenuTracksScene";
constexpr int kFewestColumns = 2;

SceneManager& scenes() {
    return *PadsAppManager::shared()->getSceneManager();
}

int countColumns(const ui::List& list) {
    // A throwaway row is made to learn the width of an item; without one the pitch is 0 and the
    // fewest columns are used.
    const ui::Object* sample = ui::Package::createObject(list.getItemAddress());
    const float pitch = sample ? sample->getWidth() + list.getColumnGap() : 0;
    if (pitch <= 0) return kFewestColumns;
    // Rounded, not cut off, because the last column has no gap after it. Three items of 200 with
    // gaps of 20 fill 640, and 640 / 220 = 2.9 must give 3, not 2.
    return std::max(static_cast<int>(std::lround(list.getWidth() / pitch)), kFewestColumns);
}

}  // namespace

// Defined here, where the player's type is complete; the header only declares it, and the
// unique_ptr member needs the full type.
MenuTracksScene::MenuTracksScene() = default;

MenuTracksScene::~MenuTracksScene() {
    // The download listeners hold `this`, so none may be left running once the scene is gone.
    _downloader.cancelDownloadIfNeeded();
}

bool MenuTracksScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    const auto& names = getParams<MenuTracksSceneParams>();
    _load = Load::create();
    _list = _view->getChild<ui::List>(names.listPath);
    if (!_load || !_list) return false;
    _list->setVirtual();
    _list->setItemRenderer([this](int index, ui::Object* row) { renderListItem(index, row); });
    _list->addListener(ui::EventType::ItemClick, [this](ui::Event& tap) { onItemTapped(tap.itemIndex); });

    _category = names.category;
    // The category has to be known and its items loaded before `showCategory` and `refreshList`,
    // which read them.
    if (_category) {
        const auto tracks = PadsAppManager::shared()->getDatabase()->getTracks(_category->getId());
        _tracks.assign(tracks.begin(), tracks.end());
    } else {
        _deviceSounds = PadsAppManager::shared()->getDeviceSounds();
    }
    showCategory();
    refreshList();

    bindClickListener(names.loadFilesButton, [this](ui::Event&) { loadUserFiles(); });
    bindClickListener(names.closeButton, [this](ui::Event&) { closeScene(); });
    bindClickListener(names.settingsButton, [this](ui::Event&) { openSettings(); });
    return true;
}

BVBaseScene::CustomComponents MenuTracksScene::getCustomComponents() const {
    return getParams<MenuTracksSceneParams>().customComponents;
}

void MenuTracksScene::closeScene() {
    // Once a visit, so that a download that ends in this very frame chooses nothing.
    runOnceUntilExit([] { scenes().safePopScene<MenuTracksScene>(); });
}

void MenuTracksScene::openSettings() {
    scenes().goToMenuSettingsScene();
}

// The list.

int MenuTracksScene::getItemCount() const {
    return static_cast<int>(_category ? _tracks.size() : _deviceSounds.size());
}

BVDeviceSound* MenuTracksScene::getSound(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    // A track's sound is null until it has been downloaded, which callers take as a sign to fetch
    // it.
    return _category ? _tracks[index]->getSound() : _deviceSounds[index].get();
}

void MenuTracksScene::showCategory() {
    const auto& names = getParams<MenuTracksSceneParams>();
    _view->setPage(names.myFilesController, !_category);
    if (ui::Object* title = _view->getChild(names.titleText)) {
        _category ? title->setText(BVString::uppercased(_category->getName())) : title->setVisible(false);
    }
    if (ui::Object* swatch = _view->getChild(names.colourImage)) {
        _category ? swatch->setColor(_category->getCocosColor()) : swatch->setVisible(false);
    }
}

void MenuTracksScene::refreshList() {
    const int count = getItemCount();
    const int columns = countColumns(*_list);
    // Rounds up: 7 items in 3 columns take 9 / 3 = 3 lines, and no items take 0.
    const int lines = (count + columns - 1) / columns;
    _list->setAlign(lines > 1 ? ui::Align::Center : ui::Align::Start);
    _list->setColumnCount(columns);
    _list->setLineCount(lines);
    _list->setItemCount(count);
    // This page is for a device without audio files. An empty category switches just the "empty"
    // page below.
    _view->setPage(getParams<MenuTracksSceneParams>().songListController, !_category && count == 0);
    _view->setPage("empty", count == 0);
}

void MenuTracksScene::renderListItem(int index, ui::Object* object) {
    auto* row = dynamic_cast<SoundFileComponent*>(object);
    // The list may still ask for a row of an earlier, longer list.
    if (!row || index >= getItemCount()) return;
    _category ? row->setTrack(_tracks[index]) : row->setItem(_deviceSounds[index]);
    row->setPlayingAnimation(index == _playingIndex);
    // The list reuses its rows, so the callbacks are set at each rendering to carry the current
    // index.
    row->setPlayItemCallback([this, index](BVDeviceSound* sound) { onPlayTapped(index, sound); });
    row->setTimeTrackerPercentCallback([row](float fraction) { row->setTimelineTrackerPercent(fraction); });
}

void MenuTracksScene::loadUserFiles() {
    const auto showFiles = guard([this] {
        BVDebug::log("TracksScene", "Refreshing User files!");
        // The playing index means nothing in another list.
        stopMusic();
        _deviceSounds = PadsAppManager::shared()->getDeviceSounds();
        refreshList();
    });
    // The result is handed to the engine thread, whichever thread `loadDeviceSounds` answers on,
    // because it changes the list and the player.
    PadsAppManager::shared()->loadDeviceSounds(
        [showFiles] { engine::Scheduler::shared().runOnEngineThread(showFiles); });
}

// Choosing.

void MenuTracksScene::onItemTapped(int index) {
    if (index < 0 || index >= getItemCount() || _load->isShowing()) return;
    stopMusic();
    // Takes the playing mark off the row that `stopMusic` has just silenced.
    refreshList();
    if (_category) {
        // Set before `chooseTrack`, because a download started there looks at it when it ends.
        _choosing = true;
        Analytics::trackSelected(_tracks[index]->getName(), index);
        chooseTrack(_tracks[index]);
    } else {
        Analytics::fileSelected(true);
        chooseSoundFile(_deviceSounds[index]);
    }
}

void MenuTracksScene::chooseTrack(Track* track) {
    // Comes back here through `onTrackDownloaded` once the file is there.
    if (!track->isDownloaded()) return downloadTrack(track);
    runOnceUntilExit([track] {
        // Pops directly, since `closeScene` would ask for the same once-a-visit pass that is
        // already in use here. The event goes out last, after the pads screen has been asked for.
        scenes().safePopScene<MenuTracksScene>();
        scenes().goToPadsScene(true);
        BVEventBus::shared()->post(Event::TrackSelected{track});
    });
}

void MenuTracksScene::chooseSoundFile(BVDeviceSound* sound) {
    runOnceUntilExit([sound] {
        scenes().goToPadsScene(true);
        BVEventBus::shared()->post(Event::SoundSelected{sound});
    });
}

void MenuTracksScene::downloadTrack(Track* track) {
    // A second finger can tap another row in the moment before the overlay covers it.
    if (_load->isShowing()) return;
    BVDebug::log(BV_TAG, "BEGIN", true);
    _load->show(this);
    // Both listeners share this reference, so the track lives until the download has ended.
    const engine::RefPtr<Track> kept = track;
    // The listeners are attached before the download starts, so that even an immediate end is
    // heard.
    _downloader.addSucessListener([this, kept] { onTrackDownloaded(kept); })
        .addErrorListener([this, kept] { onDownloadFailed(kept); })
        .setResponsible(kTag)
        .download(track);
}

void MenuTracksScene::onTrackDownloaded(Track* track) {
    BVDebug::log(kTag, "Downloaded track: " + track->getName());
    // Must come before the track is played or chosen: `getSound` finds nothing to preview while
    // the track has no sound.
    track->setSound(BVDeviceSound::create(track->getName(), PathResolver::current()->getTrackPath(track)));
    _load->hide();
    if (_choosing) return chooseTrack(track);
    playItem(track->getSound());
    BVDebug::log(BV_TAG, "END", true);
}

void MenuTracksScene::onDownloadFailed(const Track* track) {
    BVDebug::log(kTag, "Error downloading track: " + track->getName());
    _load->hide();
    // The notice is optional in the layout. The scene stays open, so the user can tap again.
    if (ui::Transition* notice = _view->getTransition("downloadFailed")) notice->play();
}

// The preview.

void MenuTracksScene::onPlayTapped(int index, BVDeviceSound* sound) {
    if (sound) {
        playItem(sound);
    } else if (_category) {
        downloadTrack(_tracks[index]);
    }
}

int MenuTracksScene::getSoundComponentIndex(const BVDeviceSound* sound) const {
    const int count = getItemCount();
    int namesake = count;
    for (int index = 0; sound && index < count; ++index) {
        const BVDeviceSound* candidate = getSound(index);
        if (candidate == sound) return index;
        // Keeps the first namesake but goes on looking, as the very same object may follow further
        // down.
        if (candidate && candidate->getName() == sound->getName()) namesake = std::min(namesake, index);
    }
    return namesake;
}

int MenuTracksScene::playItem(BVDeviceSound* sound) {
    const int index = getSoundComponentIndex(sound);
    // With row 2 playing, row 2 again stops it and gives -1. Row 4 replaces it and gives 4. A
    // sound without a row gets the item count as index, fails to load and leaves row 2 playing.
    if (index == _playingIndex) {
        stopMusic();
    } else if (loadMusic(index)) {
        // Set after loading, because `loadMusic` calls `stopMusic`, which resets the index.
        _playingIndex = index;
        playMusic();
        _player->setTimeTrackPercentCallback([this](float fraction) { onPreviewProgress(fraction); });
        if (_category) Analytics::trackPreviewed(sound->getName(), index);
    }
    refreshList();
    return _playingIndex;
}

void MenuTracksScene::onPreviewProgress(float fraction) {
    // A player does not announce its end, and one whose file is unreadable never moves.
    if (fraction > 1 || !_player->isPlaying()) {
        stopMusic();
        return refreshList();
    }
    // Looked up each time: rows are reused as the list scrolls.
    if (const auto* row = dynamic_cast<SoundFileComponent*>(_list->getRow(_playingIndex))) {
        row->getTimeTrackerPercentCallback()(fraction);
    }
}

bool MenuTracksScene::loadMusic(int index) {
    const BVDeviceSound* sound = getSound(index);
    // The sound is tested first, so that an item without one does not stop the current preview.
    return sound && loadMusic(sound->getFilePath());
}

bool MenuTracksScene::loadMusic(const std::string& path) {
    // The old player is silenced before it is replaced, and the playing index is cleared with it.
    stopMusic();
    _player = BVStreamedPlayer::createUnique(path);
    _player->setLooping(false);
    return true;
}

void MenuTracksScene::playMusic() {
    if (_player) _player->play();
}

void MenuTracksScene::stopMusic() {
    // Reset even without a player. The player itself is kept, since this can be called from its
    // own progress callback.
    _playingIndex = kNotPlaying;
    if (!_player) return;
    _player->stopTimer();
    _player->stop();
}

}  // namespace tbx
