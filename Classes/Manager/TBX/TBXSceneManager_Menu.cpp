// The route to the side menu.

#include "Manager/Components/TBXMenuManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/Menu/TBXMenuScene.h"
#include "Scenes/Settings/TBXMenuSceneSettings.h"

namespace tbx {

BVBaseScene* SceneManager::goToMenuScene(int category) {
    // When this says false, it has already closed whatever lay above the open menu. The lookup
    // below therefore finds that menu and cannot give null.
    if (checkIfUnique<MenuScene>())
        return open<MenuScene>("Menu", MenuSceneSettings().setupMenuParams(category));
    getScene<MenuScene>()->getMenuManager()->scrollToCategory(category);
    return nullptr;
}

}  // namespace tbx
