/*
 * Gives the options panel's buttons and music slider to its owner, which attaches listeners to
 * them. Child names come from the params and are empty by default; a control that is not found
 * yields null, and a listener for it is dropped without notice. The slider is looked up once in
 * onConstruct, the buttons on each call, so listeners must be added after construction.
 */
#include "Components/TBXModalMoreDrumSongsComponent.h"

#include "Analytics/TBXAnalytics.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "ui/Button.h"
#include "ui/Slider.h"

namespace tbx {
namespace {

constexpr double kFullVolume = 100;

// The listener is copied into the handler, so the caller's own may go. It is called unchecked and
// must not be empty.
void onClick(ui::Button* button, const std::function<void()>& listener) {
    if (button) button->addClickListener([listener](ui::Event&) { listener(); });
}

}  // namespace

void ModalMoreDrumSongsComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _slider = getChild<ui::Slider>(params().sliderVolume);
    showSide();
}

// The getter and the setter use different scales: after setMusicVolume(75) this returns 0.75. To
// put a value read here back, multiply it by 100 first. Without a slider the volume reads as 0.
double ModalMoreDrumSongsComponent::getMusicVolume() const {
    return _slider ? _slider->getValue() / kFullVolume : 0;
}

void ModalMoreDrumSongsComponent::setMusicVolume(double value) {
    if (_slider) _slider->setValue(value);
}

// Reads the preference once and does not follow it, so call this again after the stored side has
// changed.
void ModalMoreDrumSongsComponent::showSide() {
    auto* sideSwitch = getChild<ui::Component>(params().buttonLeftHanded + ".n47");
    if (sideSwitch) sideSwitch->setPage("switch", PadsAppManager::shared()->getSidePreference());
}

// An empty name means that this panel has no such button, and is answered without a lookup.
ui::Button* ModalMoreDrumSongsComponent::findButton(const std::string& name) const {
    return name.empty() ? nullptr : getChild<ui::Button>(name);
}

ui::Button* ModalMoreDrumSongsComponent::getButtonDrumsVolume() const {
    return findButton(params().buttonDrumsVolume);
}

ui::Button* ModalMoreDrumSongsComponent::getSettingsButton() const {
    return findButton(params().buttonSettings);
}

ui::Button* ModalMoreDrumSongsComponent::getButtonChangeMusic() const {
    return findButton(params().buttonChangeMusic);
}

ui::Button* ModalMoreDrumSongsComponent::getButtonLeftHanded() const {
    return findButton(params().buttonLeftHanded);
}

ui::Button* ModalMoreDrumSongsComponent::getButtonClosePlayer() const {
    return findButton(params().buttonClosePlayer);
}

ui::Button* ModalMoreDrumSongsComponent::getButtonBackPlayer() const {
    return findButton(params().buttonBackPlayer);
}

ui::Button* ModalMoreDrumSongsComponent::getButtonClose() const {
    return findButton(params().buttonClose);
}

void ModalMoreDrumSongsComponent::addClickButtonCloseListener(const Listener& listener) {
    onClick(getButtonClosePlayer(), listener);
}

void ModalMoreDrumSongsComponent::addClickButtonClosePlayerListener(const Listener& listener) {
    onClick(getButtonClosePlayer(), listener);
}

void ModalMoreDrumSongsComponent::addListenerClickButtonBackMusics(const Listener& listener) {
    onClick(getButtonBackPlayer(), listener);
}

void ModalMoreDrumSongsComponent::addClickButtonDrumsVolumeListener(const Listener& listener) {
    onClick(getButtonDrumsVolume(), listener);
}

void ModalMoreDrumSongsComponent::addClickButtonSettingsListener(const Listener& listener) {
    onClick(getSettingsButton(), listener);
}

void ModalMoreDrumSongsComponent::addClickButtonLeftHandedListener(const Listener& listener) {
    onClick(getButtonLeftHanded(), listener);
}

void ModalMoreDrumSongsComponent::addClickButtonChangeMusicListener(const Listener& listener) {
    // The event is reported after the listener has run. The handler holds nothing of the panel, so
    // it does not depend on the panel outliving that call.
    onClick(getButtonChangeMusic(), [listener] {
        listener();
        Analytics::changeMusicPressed();
    });
}

void ModalMoreDrumSongsComponent::addChangedSliderVolumeListener(const VolumeListener& listener) {
    if (!_slider) return;
    _slider->addListener(ui::EventType::Changed,
                         [this, listener](ui::Event&) { listener(static_cast<float>(getMusicVolume())); });
}

void ModalMoreDrumSongsComponent::addFinishedSliderVolumeListener(const VolumeListener& listener) {
    if (!_slider) return;
    // The volume is read again for the report, so a listener that moves the slider changes what is
    // reported. The panel must still exist when the listener returns.
    _slider->addListener(ui::EventType::TouchEnd, [this, listener](ui::Event&) {
        listener(static_cast<float>(getMusicVolume()));
        Analytics::volumeTrackChanged(getMusicVolume(), "music");
    });
}

}  // namespace tbx
