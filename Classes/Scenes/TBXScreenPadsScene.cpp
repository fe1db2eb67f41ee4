/*
 * Sets up the pads screen and hands it to a controller, keeping only the scene's own duties, such
 * as the back key and leaving.
 */
#include "Scenes/TBXScreenPadsScene.h"

#include "Controllers/TBXScreenPadsController.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/TBXSceneParams.h"

namespace tbx {

ScreenPadsScene::ScreenPadsScene() = default;

ScreenPadsScene::~ScreenPadsScene() = default;

bool ScreenPadsScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    paintGround();

    const bool useSelectedKit = getParams<ScreenPadsSceneParams>().useSelectedKit;
    PadsKit* kit = useSelectedKit ? PadsAppManager::shared()->getSelectedOrDefaultKit() : nullptr;
    // Stored before its init runs, so getController() already answers if that calls back into the
    // scene.
    _controller = std::make_unique<ScreenPadsController>(this, kit);
    _controller->init();
    return true;
}

BVBaseScene::CustomFonts ScreenPadsScene::getCustomFonts() const {
    return productFonts();
}

BVBaseScene::CustomComponents ScreenPadsScene::getCustomComponents() const {
    return getParams<ScreenPadsSceneParams>().customComponents;
}

bool ScreenPadsScene::isRoot() const {
    // Asks for the root's type, not its identity: a second pads screen above a pads root also gets
    // true.
    return dynamic_cast<ScreenPadsScene*>(PadsAppManager::shared()->getSceneManager()->getRoot());
}

void ScreenPadsScene::onBackPressed() {
    // While not ready the key is swallowed; otherwise the base acts only if the controller's
    // goBack() returns false.
    if (_ready && !_controller->goBack()) BVBaseScene::onBackPressed();
}

void ScreenPadsScene::closeScene() {
    PadsAppManager::shared()->getSceneManager()->safePopScene<ScreenPadsScene>();
}

}  // namespace tbx
