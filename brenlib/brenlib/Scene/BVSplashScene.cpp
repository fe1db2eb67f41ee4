/*
 * Shows the first splash, waits for the test manager to finish its setup, and after a further
 * delay hands over to the next scene. That scene is asked for only when the delay is over.
 */
#include "brenlib/Scene/BVSplashScene.h"

#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Recorder/BVTestManager.h"
#include "engine/Director.h"

namespace brenlib {

BVSplashScene* BVSplashScene::create(std::unique_ptr<BVSplashSceneParams> params) {
    return engine::create<BVSplashScene>(std::move(params));
}

void BVSplashScene::onEnterTransitionDidFinish() {
    BV_VERB_SCOPE();
    BVBaseScene::onEnterTransitionDidFinish();
    BVTestManager::getInstance()->initialize(guard([this] { _callNextScene(); }));
}

void BVSplashScene::_callNextScene() {
    // Needs a BVSplashSceneParams record: for null, init makes a plain BVBaseSceneParams, on which
    // this cast throws std::bad_cast.
    const float delay = getParams<BVSplashSceneParams>().delay;
    _handOver = BVCocosThread::invokeScoped("splash_animation_finished", delay, [] {
        BVAppManager* app = BVAppManager::_sharedInstance;
        BVBaseScene* splash = app->getSplashScene();
        replaceRunningScene(splash ? splash : app->getInitialScene());
    });
}

void replaceRunningScene(BVBaseScene* next) {
    if (!next) return BVDebug::error(BV_TAG, "There is no scene to go on to.", true);
    engine::Director::shared().replaceScene(next);
}

}  // namespace brenlib
