#pragma once

#include <memory>

#include "brenlib/Scene/BVBaseScene.h"

namespace tbx {

class MenuManager;

/// The side menu: everything in the catalog and on the device that the user can pick.
class MenuScene : public BVBaseScene {
public:
    /// Takes a `MenuSceneParams`. Also asks the service for a newer catalog.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    void onEnter() override;

    CustomFonts getCustomFonts() const override;
    std::vector<std::string> getDependenciesPackagesNames() const override;
    CustomComponents getCustomComponents() const override;
    bool isRoot() const override;
    /// Goes to the pads screen, once a visit.
    void closeScene() override;

    MenuManager* getMenuManager() const { return _manager.get(); }

private:
    std::shared_ptr<MenuManager> _manager;
};

}  // namespace tbx
