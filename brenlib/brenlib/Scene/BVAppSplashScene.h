#pragma once

#include "brenlib/Scene/BVBaseScene.h"

namespace brenlib {

/// The base of an app's own splash. After a fixed wait it finds out, once for each installation,
/// whether the user must be asked for consent, and then gives way to the consent scene or the initial one.
class BVAppSplashScene : public BVBaseScene {
public:
    void onEnter() override;

    void onSplashAnimationEnded();
    /// Unless the consent scene follows, this also starts the services that depend on consent.
    virtual void advanceToNextScene();

private:
    void checkConsentRegion();
};

}  // namespace brenlib
