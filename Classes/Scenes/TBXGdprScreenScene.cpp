/*
 * Turns a tap on one of two buttons into the app's consent setting. Both buttons lead to
 * `continueScene`, which reports the answer to analytics and then, on the engine thread, stores it
 * and calls `quitScene` to put the initial scene in place of this one.
 */
#include "Scenes/TBXGdprScreenScene.h"

#include "Analytics/TBXAnalytics.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Scene/BVSplashScene.h"
#include "engine/Scheduler.h"

namespace tbx {

bool GdprScreenScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    // Set before the buttons are bound, since their handlers end in calls on it.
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
        engine::Scheduler::shared().runOnEngineThread(guard([this, allowed] {
            // Stores the answer and starts ads and attribution with it, once: a second start of
            // attribution would count the install twice.
            _appManager->setUserConsent(allowed);
            quitScene();
        }));
    });
}

void GdprScreenScene::quitScene() {
    // On the way from `continueScene` the consent is already stored, so the initial scene is asked
    // for with the answer in place.
    brenlib::replaceRunningScene(_appManager->getInitialScene());
}

}  // namespace tbx
