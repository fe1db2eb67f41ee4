/*
 * Runs the volume mode, in which the user picks a drum, moves a floating fader and hears the
 * result. `volumeSelectDrum` ties the fader to a drum, and the fader's callbacks then report each
 * move, store the volume on release or confirm it and return to choosing. During a drag a
 * metronome repeats the selected drum. `_selectedDrum` and `_volumeChanged` are the state that
 * links touches, fader and beat.
 */
#include "Audio/TBXMetronome.h"
#include "Audio/TBXPadsInstrument.h"
#include "Components/Volume/TBXFloatingVolumeComponent.h"
#include "Components/Volume/TBXVolumeNotificationComponent.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "ui/Package.h"

namespace tbx {
namespace {

constexpr const char* kWidgetPackage = "GlobalComponents";
// One beat a second.
constexpr int kRetriggerBpm = 60;

void storeVolume(const DrumComponent* drum, float volume) {
    if (drum->getPad()) PadsAppManager::shared()->saveDrumVolume(drum->getPad()->getName(), volume, nullptr);
}

}  // namespace

void DrumsManager::createMetronome() {
    // The metronome belongs to the manager, not to the view, so later skins reuse the first one.
    if (_metronome) return;
    _metronome = std::make_unique<Metronome>();
    // The beat is handed over to the engine thread, the only one that may touch the manager; the
    // guard covers a manager destroyed before the call arrives.
    _metronome->setOnBeat([retrigger = _alive.guard([this] { retriggerSelectedDrum(); })] {
        BVCocosThread::invoke("VolumeRetrigger", retrigger);
    });
    _metronome->setBpm(kRetriggerBpm)->stop();
}

// Runs once for each new view, whose children the widgets become. A package that lacks one leaves
// its pointer null, and the mode works without it as far as it can.
void DrumsManager::createVolumeComponents() {
    _floatingVolume = ui::Package::create<FloatingVolumeComponent>(kWidgetPackage, "floatingVolume");
    if (_floatingVolume) {
        _floatingVolume->setVisible(false);
        _floatingVolume->addClickButtonOKListener(
            _alive.guard([this](DrumComponent* drum, float volume) { onVolumeConfirmed(drum, volume); }));
        _floatingVolume->addChangedVolumeListener(
            _alive.guard([this](DrumComponent* drum, float volume) { onVolumeChanged(drum, volume); }));
        _floatingVolume->addFinishedVolumeListener(_alive.guard([this](DrumComponent* drum, float volume) {
            _volumeChanged = false;
            saveAndTriggerDrum(drum, volume, /*trigger=*/false, /*save=*/true);
        }));
        _drumsView->addChild(_floatingVolume);
    }

    _volumeNotification =
        ui::Package::create<VolumeNotificationComponent>(kWidgetPackage, "componentTextVolume");
    if (_volumeNotification) {
        _drumsView->addChild(_volumeNotification);
        // Centres the text: 200 wide in a view of 1000, it starts at 400.
        _volumeNotification->setPosition((_drumsView->getWidth() - _volumeNotification->getWidth()) / 2,
                                         (_drumsView->getHeight() - _volumeNotification->getHeight()) / 2);
    }
}

void DrumsManager::addChangedVolumeListener(VolumeListener listener) {
    _changedVolumeListeners.push_back(std::move(listener));
}

void DrumsManager::openVolumeMode() {
    _volumeMode = true;
    volumeHighlightAllDrums();
    // The rim has a volume of its own to set.
    enableTemporaryRimshot();
    showNotification(NotificationText::kChooseDrum);
    if (_metronome) _metronome->start();
}

void DrumsManager::closeVolumeMode() {
    _volumeMode = false;
    volumeHideAll();
    deselectDrum();
    hideNotification();
    disableTemporaryRimshot();
    if (_metronome) _metronome->stop();
}

void DrumsManager::volumeSelectDrum(DrumComponent* drum) {
    // Touching the selected drum again changes nothing, so its fader stays where the user has put
    // it.
    if (!_floatingVolume || !drum || !drum->getPad() || drum == _selectedDrum.get()) return;
    // The fader still belongs to the previous drum here; its volume has to be read before
    // `trackDrum` moves it to the new one.
    if (_selectedDrum)
        saveAndTriggerDrum(_selectedDrum, _floatingVolume->getVolume(), /*trigger=*/false, /*save=*/true);
    _volumeChanged = false;
    // Darkens the whole kit first, so that the selection shown next stands out from it.
    volumeDarkenAll();
    _selectedDrum = drum;
    drum->showVolumeSelection();
    _floatingVolume->trackDrum(drum);
}

void DrumsManager::deselectDrum() {
    _volumeChanged = false;
    _selectedDrum.reset();
    if (_floatingVolume) _floatingVolume->trackDrum(nullptr);
}

void DrumsManager::saveAndTriggerDrum(DrumComponent* drum, float volume, bool trigger, bool save) {
    if (!drum || !drum->getPad()) return;
    // The listener hears the volume before the drum plays, so it can apply it in time for that
    // sound.
    if (_volumeListener) _volumeListener(drum->getPad()->getName(), volume);
    if (trigger) playAlone(drum);
    if (save) storeVolume(drum, volume);
}

// A move is announced but not stored; storing waits until the fader is released. Setting
// `_volumeChanged` lets the next beats repeat the drum.
void DrumsManager::onVolumeChanged(DrumComponent* drum, float volume) {
    saveAndTriggerDrum(drum, volume, /*trigger=*/false, /*save=*/false);
    _volumeChanged = true;
    for (const VolumeListener& listener : _changedVolumeListeners) {
        listener(drum->getPad()->getName(), volume);
        activateItem(drum);
    }
}

// Back to choosing: the drums light up again and none is selected, but the mode stays open.
void DrumsManager::onVolumeConfirmed(DrumComponent* drum, float volume) {
    storeVolume(drum, volume);
    volumeHighlightAllDrums();
    deselectDrum();
    showNotification(NotificationText::kChooseDrum);
}

void DrumsManager::retriggerSelectedDrum() {
    // A beat already handed over can arrive after the mode has closed or the drag has ended, so
    // the state is checked again here.
    if (_volumeMode && _selectedDrum && _volumeChanged) playAlone(_selectedDrum);
}

void DrumsManager::playAlone(DrumComponent* drum) {
    // Silences what still rings, so that repeats do not pile up and blur the volume being judged.
    _instrument->stopAll();
    activateItem(drum);
}

void DrumsManager::onResetVolumesPressed() {
    showNotification(NotificationText::kVolumesReset);
    // A selected drum implies a fader: selection is refused without one, and a skin change
    // deselects before it drops the widget.
    if (_selectedDrum) _floatingVolume->trackDrum(_selectedDrum);
}

void DrumsManager::saveSelectedDrum() {
    if (_selectedDrum) storeVolume(_selectedDrum, _floatingVolume->getVolume());
}

std::optional<std::pair<std::string, float>> DrumsManager::getSelectedVolume() const {
    if (!_selectedDrum || !_selectedDrum->getPad() || !_floatingVolume) return std::nullopt;
    return std::pair{_selectedDrum->getPad()->getName(), _floatingVolume->getVolume()};
}

void DrumsManager::volumeHighlightAllDrums() {
    for (const auto& [id, drum] : getItems()) drum->showVolumeHighlight();
}

void DrumsManager::volumeDarkenAll() {
    for (const auto& [id, drum] : getItems()) drum->showVolumeDarken();
}

void DrumsManager::volumeHideAll() {
    for (const auto& [id, drum] : getItems()) drum->hideVolumeHighlight();
}

void DrumsManager::showNotification(int page) {
    if (_volumeNotification) _volumeNotification->showNotification({page});
}

void DrumsManager::hideNotification() {
    if (_volumeNotification && _volumeNotification->isShowing()) _volumeNotification->hideNotification();
}

}  // namespace tbx
