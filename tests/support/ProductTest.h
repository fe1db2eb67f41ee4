#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "support/AppDriver.h"

namespace support {

/// The whole app, for tests of its screens:
///
///     launchAt([] { return scenes().goToPadsScene(true); }, {"--demo-service"});
class ProductTest : public AppDriver {
public:
    /// Both exist from the launch on.
    static tbx::PadsAppManager& app() { return *tbx::PadsAppManager::shared(); }
    static tbx::SceneManager& scenes() { return *app().getSceneManager(); }

    /// Launches, and waits until the remote configuration has arrived and the default kit and track are
    /// on the device. The maker's splash is showing, with all its time still to run.
    void launchToSplash(std::vector<std::string> options = {});
    /// Skips the splashes, with consent given, and makes the scene that `route` opens the only one.
    /// `route` may prepare the app first, and may be the app's own `getInitialScene`.
    void launchAt(const std::function<BVBaseScene*()>& route, std::vector<std::string> options = {});

    /// The names on the scene manager's stack, bottom first and between blanks: "ScreenPads Menu".
    static std::string screens();
    /// Null unless the running scene is a `Scene`.
    template <class Scene = BVBaseScene>
    static Scene* runningScene() {
        return dynamic_cast<Scene*>(getRunningScene());
    }

    /// A child of the running scene's view, by its path. Throws unless there is one of that class.
    template <class Child = ui::Object>
    static Child* find(const std::string& path) {
        return &dynamic_cast<Child&>(*findObject(path));
    }
    /// What lies over the view of `scene`, bottom first: popups and overlays of that class.
    template <class Cover>
    static std::vector<Cover*> covers(BVBaseScene* scene = runningScene()) {
        std::vector<Cover*> found;
        for (ui::Object* child : scene->getGRoot()->getChildren()) {
            if (auto* cover = dynamic_cast<Cover*>(child)) found.push_back(cover);
        }
        return found;
    }
    /// On the screen.
    static engine::Vec2 centerOf(const ui::Object* object);
    static engine::Vec2 centerOf(const std::string& path) { return centerOf(find(path)); }
    /// A real touch in its middle, which whatever lies over it takes instead. Throws when it is hidden.
    void tap(const ui::Object* object);
    void tap(const std::string& path) { tap(find(path)); }
    using AppDriver::tap;

private:
    static ui::Object* findObject(const std::string& path);
    static engine::Scene* getRunningScene();
};

}  // namespace support
