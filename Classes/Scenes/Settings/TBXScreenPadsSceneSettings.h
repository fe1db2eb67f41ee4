#pragma once

#include "Scenes/Settings/TBXSceneSettings.h"

namespace tbx {

class ScreenPadsSceneSettings : public SceneSettings {
public:
    /// The pads screen without a kit of its own choosing.
    std::unique_ptr<BVBaseSceneParams> setupParams() override;
    void registerCustomComponents(BVBaseScene::CustomComponents& components) override;

    std::unique_ptr<ScreenPadsSceneParams> setupPadsParams(bool useSelectedKit);
};

}  // namespace tbx
