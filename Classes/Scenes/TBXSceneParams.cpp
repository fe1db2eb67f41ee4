#include "Scenes/TBXSceneParams.h"

namespace tbx {

BVBaseScene::CustomFonts productFonts() {
    return {{"UniSans-Heavy", "fonts/UniSans-Heavy.ttf"}, {"Unisans-Regular", "fonts/Unisans-Regular.ttf"}};
}

SceneParams::SceneParams(const std::string& package) {
    packagePath = "fairy/tbx/";
    packageName = package;
}

}  // namespace tbx
