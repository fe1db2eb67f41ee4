/*
 * Builds the parameter record of the tracks menu in one call. The record's own component list is
 * filled before the caller gets it, and registering on that list again would append a second
 * entry.
 */
#include "Components/Menu/TBXSoundFileComponent.h"
#include "Scenes/Settings/TBXMenuSceneSettings.h"

namespace tbx {

std::unique_ptr<MenuTracksSceneParams> MenuSceneSettings::setupMenuTracksParams(Category* category) {
    auto params = std::make_unique<MenuTracksSceneParams>();
    params->category = category;
    registerTracksCustomComponents(params->customComponents);
    return params;
}

void MenuSceneSettings::registerTracksCustomComponents(BVBaseScene::CustomComponents& components) {
    addComponent<SoundFileComponent, SoundFileComponentParams>(components,
                                                               "ui://MenuTracks/componentRecording");
}

}  // namespace tbx
