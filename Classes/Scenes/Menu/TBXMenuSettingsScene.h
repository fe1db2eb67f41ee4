#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brenlib/Scene/BVBaseScene.h"

namespace tbx {

/// The settings screen: two switches for the drum kit, and the app's links.
class MenuSettingsScene : public BVBaseScene {
public:
    /// Takes a `MenuSettingsSceneParams`.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    CustomComponents getCustomComponents() const override;
    void closeScene() override;

private:
    void bindSwitch(const std::string& button, bool (*isOn)(), void (*toggle)());
    /// For a button that sends the user out of the app, after which the screen closes.
    void bindLink(const std::string& button, std::function<void()> action);
    std::string pathOf(const std::string& button) const;
};

}  // namespace tbx
