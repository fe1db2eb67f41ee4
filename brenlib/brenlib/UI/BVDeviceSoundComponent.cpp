/*
 * Fills one row with a sound's name and passes clicks on its play button to a callback.
 * onConstruct finds the children by the names in the params, and the later methods do without the
 * title or the button if it found none. Whether the sound plays is kept only as the page of a
 * controller.
 */
#include "brenlib/UI/BVDeviceSoundComponent.h"

#include "ui/Button.h"
#include "ui/Controller.h"

void BVDeviceSoundComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<BVDeviceSoundComponentParams>();
    _title = getChild(params.titleName);
    _playButton = getChild<ui::Button>(params.playButtonName);
    if (!_playButton) return;
    _playButton->addClickListener([this](ui::Event& click) {
        click.stopPropagation();
        // Copies: the list fills this row again from inside the call.
        if (const auto callback = _playItemCallback) callback(engine::RefPtr(_item));
    });
}

// Null empties the title, and the play button then hands null to its callback.
void BVDeviceSoundComponent::setItem(BVDeviceSound* sound) {
    _item = sound;
    if (_title) _title->setText(sound ? sound->getName() : "");
}

ui::Controller* BVDeviceSoundComponent::getPlayingController() const {
    if (!_playButton) return nullptr;
    return _playButton->getController(getParams<BVDeviceSoundComponentParams>().playingControllerName);
}

void BVDeviceSoundComponent::setPlayingAnimation(bool playing) {
    const auto& params = getParams<BVDeviceSoundComponentParams>();
    if (ui::Controller* controller = getPlayingController()) {
        controller->setPageName(playing ? params.playingPageName : params.stoppedPageName);
    }
}
