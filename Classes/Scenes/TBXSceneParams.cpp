/*
 * Holds what the scenes share: their fonts, the ground colour and the folder of their packages.
 */
#include "Scenes/TBXSceneParams.h"

#include "engine/Director.h"
#include "ui/Package.h"

namespace tbx {

BVBaseScene::CustomFonts productFonts() {
    return {{"UniSans-Heavy", "fonts/UniSans-Heavy.ttf"}, {"Unisans-Regular", "fonts/Unisans-Regular.ttf"}};
}

void paintGround() {
    if (const auto ground = ui::Package::findColor("ui://Resources/ground")) {
        engine::Director::shared().setClearColor(*ground);
    }
}

SceneParams::SceneParams(const std::string& package) {
    // Assigned here because an initialiser list cannot name fields inherited from the base.
    packagePath = "fairy/tbx/";
    packageName = package;
}

}  // namespace tbx
