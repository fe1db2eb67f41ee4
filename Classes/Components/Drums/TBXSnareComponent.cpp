/*
 * Keeps the head marked as pressed from a touch until the hit animation reports its end.
 */
#include "Components/Drums/TBXSnareComponent.h"

namespace tbx {

SnareComponent* SnareComponent::create(std::unique_ptr<DrumParams> params) {
    return engine::create<SnareComponent>(std::move(params));
}

void SnareComponent::onConstruct() {
    DrumComponent::onConstruct();
    setAnimListener([this] { _snarePressed = false; });
    _head = getChild<ItemComponent>("n73");
    if (!_head) return;
    _head->addListener(ui::EventType::TouchBegin, [this](ui::Event&) {
        // Set before the listener runs, so that `isSnarePressed` is already true inside it.
        _snarePressed = true;
        if (_headListener) _headListener();
    });
}

}  // namespace tbx
