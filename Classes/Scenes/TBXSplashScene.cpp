#include "Scenes/TBXSplashScene.h"

#include "Analytics/TBXScreenTracker.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "ui/Transition.h"

namespace tbx {

void SplashScene::onEnter() {
    BVBaseScene::onEnter();
    _appManager = PadsAppManager::shared();
    const auto* logo = _view->getChild<ui::Component>("n32");
    if (ui::Transition* animation = logo ? logo->getTransition("animLogo") : nullptr) {
        animation->play([this] { openScene(); });
    }
    ScreenTracker::shared()->startTrackingTime("SplashBrenvik");
}

void SplashScene::openScene() {
    BVBaseScene* splash = _appManager->getSplashScene();
    // Only now: making the splash clears the flag, and a second entry would keep it below the first scene.
    SceneManager* scenes = _appManager->getSceneManager();
    scenes->setToReplace(true);
    scenes->goToScene({splash, "SplashApp"});
}

}  // namespace tbx
