/*
 * Opens the pads scene and the scene for saving a recording, each through `open`, which goes back
 * to a scene of that class if one is already on the stack and then returns null.
 */
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/Settings/TBXScreenPadsSceneSettings.h"
#include "Scenes/TBXSaveRecordingScene.h"
#include "Scenes/TBXScreenPadsScene.h"

namespace tbx {

BVBaseScene* SceneManager::goToPadsScene(bool useSelectedKit) {
    return open<ScreenPadsScene>("ScreenPads", ScreenPadsSceneSettings().setupPadsParams(useSelectedKit));
}

BVBaseScene* SceneManager::goToSaveRecordingScene() {
    return open<SaveRecordingScene>("SaveRecording", std::make_unique<SaveRecordingSceneParams>());
}

}  // namespace tbx
