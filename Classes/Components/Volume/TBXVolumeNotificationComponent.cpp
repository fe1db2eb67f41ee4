/*
 * Shows a message page by playing one of two transitions after stopping the other, and counts the
 * message as gone when the one played ends.
 */
#include "Components/Volume/TBXVolumeNotificationComponent.h"

namespace tbx {

void VolumeNotificationComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _inTransition = getTransition("textIn");
    _outTransition = getTransition("textOut");
    setTouchable(false);
    setVisible(false);
}

void VolumeNotificationComponent::showNotification(const NotificationText& text) {
    setVisible(true);
    _isShowing = true;
    setPage("text", text.page);
    replace(_outTransition, _inTransition);
}

void VolumeNotificationComponent::hideNotification() {
    replace(_inTransition, _outTransition);
}

void VolumeNotificationComponent::replace(ui::Transition* running, ui::Transition* next) {
    // Stopped where it is, so the two transitions do not both drive the text.
    running->stop(/*jumpToEnd=*/false);
    next->play([this] { _isShowing = false; });
}

}  // namespace tbx
