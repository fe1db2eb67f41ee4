#include "Scenes/TBXGdprScreenScene.h"

#include "Analytics/TBXAnalytics.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/Ads/BVAds.h"
#include "brenlib/Attribution/BVAdjust.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Scene/BVSplashScene.h"
#include "engine/Scheduler.h"

namespace tbx {

bool GdprScreenScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    _appManager = BVAppManager::_sharedInstance;
    initComponents();
    return true;
}

BVBaseScene::CustomFonts GdprScreenScene::getCustomFonts() const {
    return productFonts();
}

BVBaseScene::CustomComponents GdprScreenScene::getCustomComponents() const {
    return getParams<GdprScreenParams>().customComponents;
}

void GdprScreenScene::initComponents() {
    const auto& params = getParams<GdprScreenParams>();
    bindClickListener(params.acceptButton, [this](ui::Event&) { continueScene(true); });
    bindClickListener(params.declineButton, [this](ui::Event&) { continueScene(false); });
}

void GdprScreenScene::continueScene(bool allowed) {
    runOnceUntilExit([this, allowed] {
        Analytics::gdprTrackingAllowed(allowed);
        engine::Scheduler::shared().runOnEngineThread(_alive.guard([this, allowed] {
            _appManager->setUserConsent(allowed);
            BVAds::shared()->initialize(allowed);
            BVAdjust::initialize(allowed);
            quitScene();
        }));
    });
}

void GdprScreenScene::quitScene() {
    brenlib::replaceRunningScene(_appManager->getInitialScene());
}

}  // namespace tbx
