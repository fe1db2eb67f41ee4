/*
 * Launches the whole app and puts a chosen scene on stage, then finds and taps objects by their
 * path. Setup failures and missing objects throw, so a test stops at the cause.
 */
#include "support/ProductTest.h"

#include <stdexcept>

#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "engine/Director.h"

namespace support {

void ProductTest::launchToSplash(std::vector<std::string> options) {
    launch(std::move(options));
    const auto fetched = [] {
        return BVRemoteConfig::shared()->getFetchStatus() != BVRemoteConfig::Requested;
    };
    // Frames of length 0 let the fetch proceed without app time passing.
    if (!waitUntil(fetched, 0)) throw std::runtime_error("the remote configuration never arrived");
}

void ProductTest::launchAt(const std::function<BVBaseScene*()>& route, std::vector<std::string> options) {
    launchToSplash(std::move(options));
    // Never shown, but making it installs the app's loader class.
    app().getSplashScene();
    // The qualified name calls the base class's version, even if the app's class has its own.
    app().BVAppManager::setUserConsent(true);

    // The route must hand its scene back here rather than show it, as it goes to the director
    // below.
    scenes().useDirector(false);
    scenes().setToReplace(true);
    BVBaseScene* scene = route();
    if (!scene) throw std::runtime_error("the first scene could not be built");
    engine::Director::shared().replaceScene(scene);
    // Lets the director take up the new scene with no time elapsed.
    step(0);
}

std::string ProductTest::screens() {
    std::string names;
    for (const auto& [scene, name] : scenes().getScenes()) names += (names.empty() ? "" : " ") + name;
    return names;
}

engine::Vec2 ProductTest::centerOf(const ui::Object* object) {
    return object->localToGlobal({object->getWidth() / 2, object->getHeight() / 2});
}

void ProductTest::tap(const ui::Object* object) {
    if (!object || !object->isShownOnStage())
        throw std::runtime_error("tapped something that is not showing");
    tap(centerOf(object));
}

ui::Object* ProductTest::findObject(const std::string& path) {
    const BVBaseScene* scene = runningScene();
    ui::Object* child = scene && scene->getView() ? scene->getView()->getChild(path) : nullptr;
    // Callers can use the result unchecked, as null is never returned.
    if (!child) throw std::runtime_error(sceneName() + " has no " + path);
    return child;
}

engine::Scene* ProductTest::getRunningScene() {
    return engine::Director::shared().getRunningScene();
}

}  // namespace support
