/*
 * Notes on entry whether the GDPR screen was still unshown, and on leaving reports such a first
 * open if the remote config has arrived.
 */
#include "Scenes/TBXSplashScreenScene.h"

#include "Analytics/TBXAnalytics.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "ui/Transition.h"

namespace tbx {

void SplashScreenScene::onEnter() {
    _firstOpen = !BVAppManager::_sharedInstance->wasGDPRAlreadyShowed();
    if (ui::Transition* entrance = _view->getTransition("animSplashIn")) entrance->play();
    BVAppSplashScene::onEnter();
}

void SplashScreenScene::advanceToNextScene() {
    // A fetch that failed or is still running goes unreported; the splash advances regardless.
    if (_firstOpen && BVRemoteConfig::shared()->getFetchStatus() == BVRemoteConfig::Succeeded) {
        Analytics::firstOpenFetched();
    }
    BVAppSplashScene::advanceToNextScene();
}

}  // namespace tbx
