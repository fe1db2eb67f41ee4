/*
 * Leads from the app's splash to the next scene through a chain of questions: the wait, the
 * consent region, the IDFA confirmation, then the choice of scene. Each step starts the next,
 * directly when its question is not needed and otherwise from the answer's callback. Those
 * callbacks are guarded, as the scene may be gone when the answer comes.
 */
#include "brenlib/Scene/BVAppSplashScene.h"

#include "brenlib/API/BVAPI.h"
#include "brenlib/Application/BVInitializer.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Scene/BVSplashScene.h"

namespace brenlib {

constexpr float kSplashSeconds = 2.5f;

void BVAppSplashScene::onEnter() {
    BVBaseScene::onEnter();
    scheduleOnce("LoadSchedule", kSplashSeconds, [this] { checkConsentRegion(); });
}

void BVAppSplashScene::checkConsentRegion() {
    BVAppManager* app = BVAppManager::_sharedInstance;
    if (!app->shouldCheckGDPRRequirement()) return onSplashAnimationEnded();
    app->getApi()->checkGDPRRequirement(guard([this, app](bool required) {
        // The answer first: were the app ended between the two, the user would never be asked.
        app->setGDPRRequired(required);
        app->setShouldCheckGDPRRequirement(false);
        onSplashAnimationEnded();
    }));
}

void BVAppSplashScene::onSplashAnimationEnded() {
    BVInitializer* initializer = BVInitializer::shared();
    if (!initializer->needsIDFAConfirmation()) return advanceToNextScene();
    // The answer is not looked at here: the app moves on whether the user agrees or not.
    initializer->askForIDFAConfirmation(guard([this](bool) { advanceToNextScene(); }));
}

void BVAppSplashScene::advanceToNextScene() {
    BVAppManager* app = BVAppManager::_sharedInstance;
    if (app->isGDPRRequired() && !app->wasGDPRAlreadyShowed()) {
        if (BVBaseScene* consent = app->getGDPRScene()) return replaceRunningScene(consent);
        // A question that could not be shown is no yes.
        app->startServicesWithoutConsent();
        return replaceRunningScene(app->getInitialScene());
    }
    // Sets the value it already has, for the sake of the setter, which starts the services that
    // depend on consent.
    app->setUserConsent(app->userConsent());
    replaceRunningScene(app->getInitialScene());
}

}  // namespace brenlib
