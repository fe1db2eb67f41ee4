/*
 * Keeps one touch event per component in a static map, which the callback scheduled by init reads
 * to time a press.
 */
#include "Components/Grid/TBXTouchManager.h"

#include "engine/Scene.h"

namespace tbx {

bool TouchManager::init(engine::Scene* scene) {
    if (!scene) return false;
    scene->schedule("TouchManager", [](float seconds) {
        // With two items touched at once, or none, no time is added.
        if (TOUCH_IDS.size() == 1) TOUCH_IDS.begin()->first->addPressedTime(seconds);
    });
    return true;
}

void TouchManager::addTouch(RepositionableComponent* component, const ui::Event& touch) {
    // A later touch on the same component replaces its event.
    TOUCH_IDS[component] = touch;
}

ui::Event TouchManager::getTouch(RepositionableComponent* component) {
    const auto found = TOUCH_IDS.find(component);
    return found == TOUCH_IDS.end() ? ui::Event{} : found->second;
}

}  // namespace tbx
