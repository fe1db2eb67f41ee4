#pragma once

#include "Scenes/TBXFullScreen.h"
#include "brenlib/Scene/BVAppSplashScene.h"

namespace tbx {

/// The app's own splash, which follows the maker's.
class SplashScreenScene : public FullScreen<brenlib::BVAppSplashScene> {
public:
    void onEnter() override;
    void advanceToNextScene() override;

private:
    bool _firstOpen = false;
};

}  // namespace tbx
