#pragma once

#include "Scenes/TBXFullScreen.h"
#include "brenlib/Scene/BVBaseScene.h"

class BVAppManager;

namespace tbx {

/// Asks for consent to tracking, stores the answer and goes on to the initial scene.
class GdprScreenScene : public FullScreen<BVBaseScene> {
public:
    /// Takes a `GdprScreenParams`.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    CustomFonts getCustomFonts() const override;
    CustomComponents getCustomComponents() const override;

    /// Only the first answer counts.
    void continueScene(bool allowed);
    /// Goes on without storing an answer.
    void quitScene();

private:
    void initComponents();

    BVAppManager* _appManager = nullptr;
};

}  // namespace tbx
