// Which scene the app starts with.

#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"

namespace tbx {
namespace {

std::string firstOpenMode() {
    return BVRemoteConfig::shared()->getString("first_open_mode");
}

}  // namespace

BVBaseScene* PadsAppManager::getSplashScene() {
    return _sceneManager->getSplashScene();
}

BVBaseScene* PadsAppManager::getGDPRScene() {
    return _sceneManager->getGDPRScene();
}

BVBaseScene* PadsAppManager::getIDFAScene() {
    return _sceneManager->getIDFAScene();
}

// Both flags hold for just one change of the stack, so they are set right before the route is
// taken. The director is left alone because the caller shows the returned scene.
BVBaseScene* PadsAppManager::getInitialScene() {
    _sceneManager->useDirector(false);
    _sceneManager->setToReplace(true);
    if (shouldShowFirstGuide()) {
        // Any mode but "freestyle", an empty one included, opens the guide at lesson index 0. The
        // pack may be null here, when no category is configured or none matches.
        if (firstOpenMode() != "freestyle")
            return _sceneManager->goToLessonsScene(getFirstGuidePack(), 0, true);
        // Freestyle skips the guide for good: the next start no longer enters this branch, and the
        // first-open content is deleted.
        setShouldShowFirstGuide(false);
    }
    return getMainScene();
}

BVBaseScene* PadsAppManager::getMainScene() {
    if (firstOpenMode() == "class") return _sceneManager->goToMenuScene(0);
    return _sceneManager->goToPadsScene(true);
}

// The name must match exactly, and the first pack that has it wins.
DrumClass* PadsAppManager::getFirstGuidePack() const {
    const std::string name = BVRemoteConfig::shared()->getString("first_open_default_category");
    if (name.empty()) return nullptr;
    for (DrumClass* pack : getDatabase()->getFirstOpenLessons()) {
        if (pack->getName() == name) return pack;
    }
    return nullptr;
}

}  // namespace tbx
