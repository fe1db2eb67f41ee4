#pragma once

#include "brenlib/Scene/BVBaseScene.h"

namespace brenlib {

struct BVSplashSceneParams : BVBaseSceneParams {
    /// How long the splash stays, in seconds.
    float delay = 0;
};

/// The maker's splash, the first scene of every app. It hands over to the app's own splash, or to its
/// initial scene when it has none.
class BVSplashScene : public BVBaseScene {
public:
    static BVSplashScene* create(std::unique_ptr<BVSplashSceneParams> params);

    void onEnterTransitionDidFinish() override;
    bool requiresBanner() const override { return false; }
    std::vector<std::string> getDependenciesPackagesNames() const override { return {"Resources"}; }

    /// Starts the wait, at whose end the next scene takes this one's place.
    void _callNextScene();

private:
    engine::Subscription _handOver;
};

/// Puts `next` in the running scene's place. A scene that could not be built is logged and changes nothing.
void replaceRunningScene(BVBaseScene* next);

}  // namespace brenlib
