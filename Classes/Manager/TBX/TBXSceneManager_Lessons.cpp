// The routes to a course's menu and to its lessons.

#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/Settings/TBXMenuSceneSettings.h"
#include "Scenes/TBXClassScene.h"
#include "Scenes/TBXMenuLessonsScene.h"

namespace tbx {

BVBaseScene* SceneManager::goToMenuLessonsScene(DrumClass* pack) {
    return open<MenuLessonsScene>("MenuLessons", MenuSceneSettings::setupMenuLessonsParams(pack));
}

// The parameters are built before the check for an open lesson scene. If there is one, they are
// dropped, the stack goes back to that scene with the lesson it already had, and the result is
// null.
BVBaseScene* SceneManager::goToLessonsScene(DrumClass* pack, int lesson, bool firstGuide) {
    auto params = std::make_unique<ClassesSceneParams>();
    params->pack = pack;
    params->lesson = lesson;
    params->firstGuide = firstGuide;
    return open<ClassesScene>("ScreenLessons", std::move(params));
}

}  // namespace tbx
