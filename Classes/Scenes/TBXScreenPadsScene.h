#pragma once

#include <memory>

#include "brenlib/Scene/BVBaseScene.h"

namespace tbx {

class ScreenPadsController;

/// The main screen, on which the user plays the selected kit. Its controller does the work.
class ScreenPadsScene : public BVBaseScene {
public:
    ScreenPadsScene();
    ~ScreenPadsScene() override;

    /// Takes a `ScreenPadsSceneParams`.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    CustomFonts getCustomFonts() const override;
    std::vector<std::string> getDependenciesPackagesNames() const override { return {"GlobalComponents"}; }
    CustomComponents getCustomComponents() const override;

    bool isRoot() const override;
    void onBackPressed() override;
    void closeScene() override;

    ScreenPadsController* getController() const { return _controller.get(); }
    /// False while something is being fetched or loaded; the back key is ignored then.
    bool isReady() const { return _ready; }
    void setReady(bool ready) { _ready = ready; }

private:
    bool _ready = true;
    std::unique_ptr<ScreenPadsController> _controller;
};

}  // namespace tbx
