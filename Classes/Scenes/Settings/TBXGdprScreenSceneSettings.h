/*
 * Declares how the GDPR screen gets its parameters and the clickable links in its text.
 */
#pragma once

#include "Scenes/Settings/TBXSceneSettings.h"

namespace tbx {

class GdprScreenSceneSettings : public SceneSettings {
public:
    std::unique_ptr<BVBaseSceneParams> setupParams() override;
    void registerCustomComponents(BVBaseScene::CustomComponents& components) override;
};

}  // namespace tbx
