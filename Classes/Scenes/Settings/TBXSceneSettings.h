#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Scenes/TBXSceneParams.h"
#include "engine/Ref.h"

namespace tbx {

/// Builds a scene's parameter record, and says which of the app's classes the toolkit is to make for
/// the components of its package. Holds no state.
class SceneSettings {
public:
    virtual ~SceneSettings() = default;

    /// The record of the scene's default form, with its components registered.
    virtual std::unique_ptr<BVBaseSceneParams> setupParams() = 0;
    /// Appends to `components`.
    virtual void registerCustomComponents(BVBaseScene::CustomComponents& components) = 0;
};

/// Has every component at `address` made as a `Component`, each with a `Params` of its own that `fill`
/// sets up:
///
///     addComponent<Card, CardParams>(components, "ui://Menu/card", [](auto& p) { p.title = "name"; });
template <class Component, class Params>
void addComponent(BVBaseScene::CustomComponents& components, const std::string& address,
                  std::function<void(Params&)> fill = {}) {
    components.emplace_back(address, [fill = std::move(fill)]() -> ui::Component* {
        auto params = std::make_unique<Params>();
        if (fill) fill(*params);
        return engine::create<Component>(std::move(params));
    });
}

/// The same for a class that takes no parameters.
template <class Component>
void addComponent(BVBaseScene::CustomComponents& components, const std::string& address) {
    components.emplace_back(address, []() -> ui::Component* { return engine::create<Component>(); });
}

}  // namespace tbx
