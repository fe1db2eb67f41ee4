/*
 * Drives one sound row: its buttons, length, progress bar and panel. onConstruct wires the buttons
 * once, and sharing or deleting acts on the item held at the time of the click. setTrack goes
 * through setItem, and the kept track later tells setMoreActionCallback which mode to use.
 */
#include "Components/Menu/TBXSoundFileComponent.h"

#include "Analytics/TBXAnalytics.h"
#include "Components/Menu/TBXCardFields.h"
#include "Events/TBXEvents.h"
#include "Model/TBXSoundFile.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVShare.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

constexpr float kFullBar = 100;

}  // namespace

SoundFileComponentParams::SoundFileComponentParams() {
    // Assigned in the body, since an initialiser list can't name members of a base.
    titleName = "n20";
    playButtonName = "n22";
    playingControllerName = "playing";
    playingPageName = "on";
    stoppedPageName = "off";
}

void SoundFileComponent::onConstruct() {
    BVDeviceSoundComponent::onConstruct();
    onClick(params().shareButton, [this] { shareItem(); });
    onClick(params().deleteButton, [this] { deleteItem(); });
    onClick(params().moreActionsButton, [this] {
        // Runs a copy, so the callback may replace itself through setMoreActionCallback while it
        // is running.
        if (const auto callback = _moreActionCallback) callback(this);
    });
    onClick("btnLess", [this] { hideMoreActions(); });
}

void SoundFileComponent::onClick(const std::string& button, std::function<void()> action) {
    ui::Object* child = getChild(button);
    if (!child) return;
    child->addClickListener([action = std::move(action)](ui::Event& click) {
        // Keeps a button's click from also reaching the row's parents.
        click.stopPropagation();
        action();
    });
}

void SoundFileComponent::shareItem() {
    if (!getItem()) return;
    BVShare::shareFile(getItem()->getFilePath().c_str(), {});
    Analytics::sharedRecording();
    if (params().sharedCallback) params().sharedCallback();
}

void SoundFileComponent::deleteItem() {
    if (!getItem()) return;
    BVFile::remove(getItem()->getFilePath());
    Analytics::deletedRecording();
    if (params().deletedCallback) params().deletedCallback();
    // Posted after the removal, so that a listener reading the folder again sees its result.
    BVEventBus::shared()->post(Event::SoundFileDeleted{});
}

void SoundFileComponent::setItem(BVDeviceSound* sound) {
    BVDeviceSoundComponent::setItem(sound);
    // The cast gives null for a null sound and for one that is not a SoundFile; both blank the
    // length.
    const auto* recording = dynamic_cast<SoundFile*>(sound);
    showText(*this, params().durationText, recording ? recording->getDuration() : "");
    setPage("remote", sound == nullptr);
    // Otherwise the bar would keep the former sound's progress.
    setTimelineTrackerPercent(0);
}

void SoundFileComponent::setTrack(Track* track) {
    _track = track;
    setItem(track->getSound());
    if (!getItem()) showText(*this, params().titleName, track->getName());
}

void SoundFileComponent::setMoreActionCallback(MoreActionCallback callback) {
    // Depends on the track kept so far, so setTrack has to come first for a track's row.
    useRecordingMode(!_track);
    _moreActionCallback = std::move(callback);
}

void SoundFileComponent::useRecordingMode(bool recording) {
    setPage("type", recording);
}

void SoundFileComponent::hideMoreActions() {
    setPage(params().moreActionsController, 0);
}

void SoundFileComponent::setTimelineTrackerPercent(float fraction) {
    // A fraction of 0.25 sets the bar to 25.
    if (auto* bar = getChild<ui::ProgressBar>(params().progressBar)) bar->setValue(fraction * kFullBar);
}

ui::Controller* SoundFileComponent::getPlayingController() const {
    return getController(params().playingControllerName);
}

}  // namespace tbx
