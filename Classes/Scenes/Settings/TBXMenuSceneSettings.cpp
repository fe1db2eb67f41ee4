/*
 * Builds the parameters of the side menu: the category to open with, and a table that ties each
 * component address of the Menu package to a C++ class and its settings. The settings name the
 * children that a class has to find in its layout, so a renamed child must be changed here too.
 * Registration is split into catalog sections, the cards inside them and the sections for sounds;
 * `registerCustomComponents` runs all three on the same table.
 */
#include "Scenes/Settings/TBXMenuSceneSettings.h"

#include "Components/Menu/TBXCategoryComponent.h"
#include "Components/Menu/TBXKitComponent.h"
#include "Components/Menu/TBXKitListComponent.h"
#include "Components/Menu/TBXLessonsListComponent.h"
#include "Components/Menu/TBXSkinComponent.h"
#include "Components/Menu/TBXSkinListComponent.h"
#include "Components/Menu/TBXSoundFileComponent.h"
#include "Components/Menu/TBXTrackCategoryListComponent.h"
#include "Components/Menu/TBXUserFilesComponent.h"

namespace tbx {
namespace {

void registerCatalogSections(BVBaseScene::CustomComponents& components) {
    // The type of `p` follows from the second template argument, which is why the field for the
    // list is `list` in some sections and `listName` in others. A dotted name is a path: "n11.n13"
    // is the child n13 inside n11.
    addComponent<LessonsListComponent, LessonsListComponentParams>(
        components, "ui://Menu/componentClassesMenu", [](auto& p) {
            p.list = "n10";
            p.countText = "n11.n13";
            p.seeMoreButton = "n11.n15";
        });
    addComponent<KitListComponent, BVKitListComponentParams>(components, "ui://Menu/componentKitsMenu",
                                                             [](auto& p) {
                                                                 p.listName = "n16";
                                                                 // The kit list alone is made virtual here, and it
                                                                 // has no count text.
                                                                 p.isVirtual = true;
                                                             });
    addComponent<SkinListComponent, SkinListComponentParams>(components, "ui://Menu/componentSkinsMenu",
                                                             [](auto& p) {
                                                                 p.list = "n21";
                                                                 p.countText = "n19.n13";
                                                             });
    addComponent<TrackCategoryListComponent, TrackCategoryListComponentParams>(
        components, "ui://Menu/componentTracksMenu", [](auto& p) {
            p.list = "n18";
            p.countText = "n14.n13";
        });
}

void registerCards(BVBaseScene::CustomComponents& components) {
    addComponent<KitComponent, KitComponentParams>(components, "ui://Menu/componentKit", [](auto& p) {
        p.nameText = "n22";
        p.imageLoader = "imgLoader";
        p.newController = "new";
    });
    // Besides the "new" mark that kits and categories have too, a skin card has a "state"
    // controller.
    addComponent<SkinComponent, SkinComponentParams>(components, "ui://Menu/componentSkinMenu", [](auto& p) {
        p.imageLoader = "imgLoader";
        p.nameText = "nameSkin";
        p.stateController = "state";
        p.newController = "new";
    });
    addComponent<CategoryComponent, CategoryComponentParams>(components, "ui://Menu/btnTrackCategorie",
                                                             [](auto& p) {
                                                                 p.nameText = "n18";
                                                                 p.colourImage = "n17";
                                                                 p.newController = "new";
                                                             });
}

void registerSoundSections(BVBaseScene::CustomComponents& components) {
    addComponent<RecordingListComponent, BVDeviceSoundListComponentParams>(
        components, "ui://Menu/componentRecordingsMenu", [](auto& p) { p.listName = "n21"; });
    // These two name no children and so keep the defaults of their parameter types.
    addComponent<UserFilesComponent, UserFilesComponentParams>(components, "ui://Menu/componentMyFiles");
    addComponent<SoundFileComponent, SoundFileComponentParams>(components, "ui://Menu/componentRecording");
}

}  // namespace

std::unique_ptr<BVBaseSceneParams> MenuSceneSettings::setupParams() {
    // Category 0 stands in when the caller names none; `setupMenuParams` is the way to open the
    // menu at another one.
    return setupMenuParams(0);
}

std::unique_ptr<MenuSceneParams> MenuSceneSettings::setupMenuParams(int category) {
    auto params = std::make_unique<MenuSceneParams>();
    params->category = category;
    // The table is filled in place inside the parameters. MenuScene later copies it and adds the
    // class of the lesson cards, which is therefore not registered here.
    registerCustomComponents(params->customComponents);
    return params;
}

void MenuSceneSettings::registerCustomComponents(BVBaseScene::CustomComponents& components) {
    registerCatalogSections(components);
    registerCards(components);
    registerSoundSections(components);
}

}  // namespace tbx
