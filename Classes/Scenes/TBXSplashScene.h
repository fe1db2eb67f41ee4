#pragma once

#include "Scenes/TBXFullScreen.h"
#include "brenlib/Scene/BVBaseScene.h"

namespace tbx {

class PadsAppManager;

/// A maker splash that is timed by its logo's animation instead of a clock; the app's splash follows it.
class SplashScene : public FullScreen<BVBaseScene> {
public:
    void onEnter() override;
    std::vector<std::string> getDependenciesPackagesNames() const override { return {"Resources"}; }

    void openScene();

private:
    PadsAppManager* _appManager = nullptr;
};

}  // namespace tbx
