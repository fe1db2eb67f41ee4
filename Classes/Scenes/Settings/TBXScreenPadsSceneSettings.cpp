/*
 * Builds the parameter record of the pads screen and ties component addresses to the app's
 * classes. `setupParams` is `setupPadsParams` with false, so both ways in end in the same
 * registration on the new record's own list.
 */
#include "Scenes/Settings/TBXScreenPadsSceneSettings.h"

#include "Components/Menu/TBXLessonsComponent.h"
#include "Components/TBXModalMoreDrumSongsComponent.h"
#include "Components/Volume/TBXFloatingVolumeComponent.h"
#include "Components/Volume/TBXVolumeNotificationComponent.h"

namespace tbx {

std::unique_ptr<BVBaseSceneParams> ScreenPadsSceneSettings::setupParams() {
    return setupPadsParams(false);
}

std::unique_ptr<ScreenPadsSceneParams> ScreenPadsSceneSettings::setupPadsParams(bool useSelectedKit) {
    auto params = std::make_unique<ScreenPadsSceneParams>();
    params->useSelectedKit = useSelectedKit;
    registerCustomComponents(params->customComponents);
    return params;
}

void ScreenPadsSceneSettings::registerCustomComponents(BVBaseScene::CustomComponents& components) {
    // The lambda runs whenever the toolkit makes this component, on a fresh parameter object, so
    // no two modals share their names.
    addComponent<ModalMoreDrumSongsComponent, ModalMoreDrumSongsParams>(
        components, "ui://ScreenPads/modalMoreDrumSongs", [](auto& params) {
            params.sliderVolume = "slideVolume";
            params.buttonDrumsVolume = "btnDrumVolume";
            params.buttonSettings = "n77";
            params.buttonChangeMusic = "btnChangeMusic";
            params.buttonLeftHanded = "btnLeftHanded";
            params.buttonClosePlayer = "btnClosePlayer";
            params.buttonBackPlayer = "btnBackPlayer";
        });
    addComponent<LessonsComponent, LessonsComponentParams>(components, LessonsComponent::kAddress);
    // The volume components use the `addComponent` form with one type, which calls `create`
    // without arguments; the two above are handed a parameter object.
    addComponent<FloatingVolumeComponent>(components, "ui://GlobalComponents/floatingVolume");
    addComponent<VolumeNotificationComponent>(components, "ui://GlobalComponents/componentTextVolume");
}

}  // namespace tbx
