// What the user picks, and what the rest of the app tells the menu.

#include "Analytics/TBXAnalytics.h"
#include "Components/Menu/TBXKitListComponent.h"
#include "Components/Menu/TBXLessonsListComponent.h"
#include "Components/Menu/TBXSkinComponent.h"
#include "Components/Menu/TBXSkinListComponent.h"
#include "Components/Menu/TBXTrackCategoryListComponent.h"
#include "Components/Menu/TBXUserFilesComponent.h"
#include "Components/TBXLoad.h"
#include "Controllers/TBXScreenPadsController.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXMenuManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/TBXScreenPadsScene.h"
#include "brenlib/Catalog/BVCatalogEvents.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Scheduler.h"

namespace tbx {
namespace {

SceneManager& scenes() {
    return *PadsAppManager::shared()->getSceneManager();
}

/// Being the selected kit is not enough: a lesson selects a kit that it downloads, while the pads screen
/// under it keeps the one that it has.
bool isInUse(const BVKit* kit) {
    // Compared by name and not by pointer, so another object for the same kit still counts.
    const auto isThatKit = [kit](const PadsKit* other) {
        return other && other->getName() == kit->getName();
    };
    const auto* pads = scenes().getScene<ScreenPadsScene>();
    // Without a pads scene there is no loaded kit to compare, and the selected one decides alone.
    return isThatKit(PadsAppManager::shared()->getSelectedKit()) &&
           (!pads || isThatKit(pads->getController()->getLoadedKit()));
}

}  // namespace

// Callers pass lambdas that capture their arguments by reference, so this relies on the scene
// running the choice before it returns.
void MenuManager::once(const std::function<void()>& choice) {
    _scene->runOnceUntilExit(choice);
}

void MenuManager::later(std::function<void()> work) {
    engine::Scheduler::shared().runOnEngineThread(_alive.guard(std::move(work)));
}

void MenuManager::bindChoices() {
    // lessonSelected goes through once by itself, while showMoreLessons leaves that to its caller,
    // hence the wrapping here. The same holds for chooseSkin and closeMenu below.
    _lessons->setLessonsSelectedListener([this](DrumClass* pack) { lessonSelected(pack); })
        ->setSeeMoreCallback([this] { once([this] { showMoreLessons(); }); });
    _skins->setSkinSelectedListener([this](Skin* skin) { once([&] { chooseSkin(skin); }); });
    _trackCategories->setCategorySelectedListener([this](Category* category) { openCategory(category); });
    _scene->bindClickListener(_params.closeButton,
                              [this](ui::Event&) { once([this] { closeMenu(false); }); });
    _scene->bindClickListener(_params.settingsButton, [this](ui::Event&) { openSettings(); });
}

void MenuManager::bindSoundSections() {
    // The two sections stop each other, so a recording and a user file do not sound together.
    _recordings->setItemPlayedCallback([this] {
        Analytics::recordingPlayed();
        _userFiles->stopIfPlaying();
    });
    _userFiles->setItemPlayedCallback([this] { _recordings->stopIfPlaying(); });
    _userFiles->setLoadFilesListener([this] { loadUserFiles(); })->setSeeFilesListener([this] {
        openFiles();
    });
    _userFiles->setItemClickListener([this](BVDeviceSound* sound) { selectUserSound(sound); });
}

void MenuManager::listenToEvents() {
    _events.listen<brenlib::Event::KitSelected>(
        [this](const auto& event) { once([&] { chooseKit(event.kit); }); });
    // Only remembered here. closeMenu, chooseKit and selectUserSound decide later what becomes of
    // it.
    _events.listen<Event::LessonSelectedKit>([this](const auto& event) { _pendingLessonKit = event.kit; });
    _events.listen<Event::KitDownloaded>([this](const auto&) { _kits->refreshList(); });
    _events.listen<brenlib::Event::DbUpdated>([this](const auto&) {
        // The lists are refilled in a later frame and not in the middle of the post.
        later([this] {
            BVDebug::log(BV_TAG, "BEGIN - REFRESHING LISTS", true);
            fillCatalogSections();
            BVDebug::log(BV_TAG, "END - REFRESHING LISTS", true);
        });
    });
    _events.listen<Event::LessonsSelected>([this](const auto& event) {
        // The reference keeps the pack alive until the later frame, when the event itself is gone.
        later([this, pack = engine::RefPtr<DrumClass>(event.pack)] { lessonSelected(pack); });
    });
    _events.listen<Event::LessonCompleted>(
        [this](const auto&) { later([this] { _lessons->refreshList(); }); });

    const auto rescanRecordings = [this](const auto&) { later([this] { _recordings->setupSounds(); }); };
    _events.listen<Event::SoundFileDeleted>(rescanRecordings);
    _events.listen<Event::SoundRecorded>(rescanRecordings);
}

// Back to the pads screen.

void MenuManager::closeMenu(bool kitChosen) {
    // A lesson's kit that is still pending takes over the closing: openLessonKit then changes the
    // scene and names the kit, and `kitChosen` plays no part.
    if (_pendingLessonKit && !_closing) return openLessonKit(true);
    scenes().goToPadsScene(!kitChosen);
    _closing = false;
}

void MenuManager::openLessonKit(bool withTrack) {
    // The scene change is asked for first. Posted before it, the event could go out with no pads
    // screen there to hear it.
    scenes().goToPadsScene(false);
    BVEventBus::shared()->post(
        Event::KitSelectedConfirmed{.kit = _pendingLessonKit, .withKitTrack = withTrack});
}

void MenuManager::chooseKit(BVKit* kit) {
    // The tapped kit outranks the lesson's. The exchange clears the pending kit whatever
    // `_closing` holds, so closeMenu below cannot turn to the lesson's kit instead.
    if (std::exchange(_pendingLessonKit, nullptr) && _closing) return;
    _closing = true;
    // The kit is already on the pads, so the menu just closes and no event asks for it to be
    // loaded again.
    if (isInUse(kit)) return closeMenu(false);

    // With true, a new pads screen opens no kit by itself, which leaves the loading to the event
    // that follows.
    closeMenu(true);
    BVEventBus::shared()->post(Event::KitSelectedConfirmed{
        .kit = dynamic_cast<PadsKit*>(kit), .userChoice = true, .withKitTrack = true, .withKitSkin = true});
}

void MenuManager::chooseSkin(Skin* skin) {
    closeMenu(false);
    // Picking the skin that is already selected closes the menu without announcing a change.
    if (skin->getId() != selectedSkinId()) BVEventBus::shared()->post(Event::SkinChanged{skin});
}

void MenuManager::selectUserSound(BVDeviceSound* sound) {
    once([&] {
        Analytics::fileSelected(sound != nullptr);
        // The menu stays open, so the scene has to leave its waiting state, or this empty choice
        // would use up the visit's only one.
        if (!sound) return _scene->setIsWaitingOnExit(false);
        // Without the kit's track, which would replace the user's file when it had been downloaded.
        _pendingLessonKit ? openLessonKit(false) : closeMenu(false);
        // Posted last, after the scene change and any event for the lesson's kit, so the user's
        // file is the latest request.
        BVEventBus::shared()->post(Event::SoundSelected{sound});
    });
}

// On to the menu's other scenes.

void MenuManager::lessonSelected(DrumClass* pack) {
    // Reached from a tap in the list and from the LessonsSelected event. Both pass through once,
    // so together they open one lessons scene.
    once([&] { openLessons(pack); });
}

void MenuManager::openLessons(DrumClass* pack) {
    scenes().goToMenuLessonsScene(pack);
    _lessons->refreshList();
}

void MenuManager::showMoreLessons() {
    scenes().goToMoreLessonsScene();
}

void MenuManager::openCategory(Category* category) {
    once([&] { scenes().goToMenuTracksScene(category); });
}

void MenuManager::openFiles() {
    // The same scene as for a category, but without one.
    once([] { scenes().goToMenuTracksScene(); });
}

void MenuManager::openSettings() {
    once([] { scenes().goToMenuSettingsScene(); });
}

void MenuManager::loadUserFiles() {
    PadsAppManager* app = PadsAppManager::shared();
    // Sounds that were loaded before are shown at once, without the loading indicator.
    if (!app->getDeviceSounds().empty()) return _userFiles->refreshList();

    _load->show();
    const auto showFiles = [this] {
        _userFiles->refreshList();
        _load->hide();
    };
    // The files are shown through `later`, so the list changes on the engine thread whichever
    // thread reports them. `showFiles` is copied into the callback because this method has
    // returned by then. The guards drop both callbacks once the menu is gone.
    app->loadDeviceSounds(_alive.guard([this, showFiles] { later(showFiles); }),
                          _alive.guard([this] { _load->hide(); }));
}

}  // namespace tbx
