/*
 * Hands a track's sound to the base row and picks page 0 of "type" at construction.
 */
#include "Components/Menu/TBXButtonListMusic.h"

#include "brenlib/Misc/BVString.h"

namespace tbx {

void ButtonListMusic::onConstruct() {
    BVDeviceSoundComponent::onConstruct();
    setPage("type", 0);
}

void ButtonListMusic::setTrack(Track* track) {
    _track = track;
    setItem(track->getSound());
    // Checked after setItem, since the item that it leaves decides whether the name is written
    // here.
    if (!getItem() && _title) _title->setText(BVString::uppercased(track->getName()));
}

ui::Controller* ButtonListMusic::getPlayingController() const {
    return getController(getParams<BVDeviceSoundComponentParams>().playingControllerName);
}

}  // namespace tbx
