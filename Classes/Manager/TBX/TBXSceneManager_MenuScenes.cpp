// The routes to the settings, tracks and more-lessons scenes.

#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/Menu/TBXMenuMoreLessonsScene.h"
#include "Scenes/Menu/TBXMenuSettingsScene.h"
#include "Scenes/Menu/TBXMenuTracksScene.h"
#include "Scenes/Settings/TBXMenuSceneSettings.h"

namespace tbx {

BVBaseScene* SceneManager::goToMenuSettingsScene() {
    return open<MenuSettingsScene>("MenuSettings", MenuSceneSettings::setupMenuSettingsParams());
}

BVBaseScene* SceneManager::goToMoreLessonsScene() {
    return open<MenuMoreLessonsScene>("MenuMoreLessons", MenuSceneSettings::setupMoreLessonsParams());
}

// This route and the one for the user's files build the same class. Under the unique check they
// count as one screen: asking for either while the other is open goes back to the open one, with
// its content unchanged. Only the reported name tells them apart.
BVBaseScene* SceneManager::goToMenuTracksScene(Category* category) {
    return open<MenuTracksScene>("MenuTracks", MenuSceneSettings::setupMenuTracksParams(category));
}

BVBaseScene* SceneManager::goToMenuTracksScene() {
    return open<MenuTracksScene>("MenuUserFiles", MenuSceneSettings::setupMenuTracksParams());
}

}  // namespace tbx
