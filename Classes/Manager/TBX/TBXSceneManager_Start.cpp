// The routes to the splash and consent scenes.

#include "Components/TBXRealisticSkinComponent.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/Settings/TBXGdprScreenSceneSettings.h"
#include "Scenes/TBXGdprScreenScene.h"
#include "Scenes/TBXSplashScreenScene.h"
#include "ui/Package.h"

namespace tbx {

BVBaseScene* SceneManager::getSplashScene() {
    // Set before the splash is created, so that the extension is in place for anything that scene
    // or a later one loads from a package.
    ui::Package::setLoaderExtension([] { return engine::create<RealisticSkinComponent>(); });
    auto params = std::make_unique<SceneParams>("SplashScreen");
    return replaceUnshown({engine::create<SplashScreenScene>(std::move(params)), "SplashApp"});
}

BVBaseScene* SceneManager::getGDPRScene() {
    return replaceUnshown(
        {engine::create<GdprScreenScene>(GdprScreenSceneSettings().setupParams()), "GdprScreen"});
}

// Sets both flags for this one change, and goToScene resets them, so the next route is shown
// normally. If the scene could not be built, goToScene leaves the stack as it was and the caller
// gets null.
BVBaseScene* SceneManager::replaceUnshown(const Entry& entry) {
    useDirector(false);
    setToReplace(true);
    goToScene(entry);
    return entry.first;
}

}  // namespace tbx
