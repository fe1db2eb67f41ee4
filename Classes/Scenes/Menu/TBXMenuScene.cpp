/*
 * Opens the side menu and leaves its contents to a MenuManager, which the factory makes for the
 * category in the scene's parameters. The scene itself supplies fonts, packages and component
 * classes, and leads back to the pads screen.
 */
#include "Scenes/Menu/TBXMenuScene.h"

#include "Components/Menu/TBXLessonsComponent.h"
#include "Manager/Components/TBXManagerFactory.h"
#include "Manager/Components/TBXMenuManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/Settings/TBXSceneSettings.h"
#include "brenlib/Notifications/BVNotificationManager.h"

namespace tbx {

bool MenuScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    PadsAppManager::shared()->updateKits();
    // The cast is unchecked, so the factory must return a MenuManager here. The parameters were
    // moved into the base class above and are reached through `getParams` from then on.
    _manager = std::static_pointer_cast<MenuManager>(
        ManagerFactory::createMenuManager(this, getParams<MenuSceneParams>().category));
    InitParams initParams;
    initParams.view = getView();
    return _manager->init(&initParams);
}

void MenuScene::onEnter() {
    BVBaseScene::onEnter();
    BVNotificationManager::shared()->askForPermissionIfNeeded();
}

BVBaseScene::CustomFonts MenuScene::getCustomFonts() const {
    return productFonts();
}

std::vector<std::string> MenuScene::getDependenciesPackagesNames() const {
    return {"GlobalComponents", "Resources"};
}

BVBaseScene::CustomComponents MenuScene::getCustomComponents() const {
    CustomComponents components = getParams<MenuSceneParams>().customComponents;
    // Added to a copy, so the table in the parameters stays as it was.
    addComponent<LessonsComponent, LessonsComponentParams>(components, LessonsComponent::kAddress);
    return components;
}

bool MenuScene::isRoot() const {
    // Tests the kind of the root scene, not whether it is this very object.
    return dynamic_cast<MenuScene*>(PadsAppManager::shared()->getSceneManager()->getRoot()) != nullptr;
}

void MenuScene::closeScene() {
    runOnceUntilExit([] { PadsAppManager::shared()->getSceneManager()->goToPadsScene(true); });
}

}  // namespace tbx
