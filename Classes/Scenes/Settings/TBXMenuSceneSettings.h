#pragma once

#include "Scenes/Settings/TBXSceneSettings.h"

namespace tbx {

/// The side menu, and the scenes that it opens.
class MenuSceneSettings : public SceneSettings {
public:
    /// The side menu at its first section.
    std::unique_ptr<BVBaseSceneParams> setupParams() override;
    void registerCustomComponents(BVBaseScene::CustomComponents& components) override;

    std::unique_ptr<MenuSceneParams> setupMenuParams(int category);

    static std::unique_ptr<MenuSettingsSceneParams> setupMenuSettingsParams() {
        return std::make_unique<MenuSettingsSceneParams>();
    }
    static std::unique_ptr<MenuMoreLessonsSceneParams> setupMoreLessonsParams() {
        return std::make_unique<MenuMoreLessonsSceneParams>();
    }

    static std::unique_ptr<MenuLessonsSceneParams> setupMenuLessonsParams(DrumClass* pack);
    static void registerLessonCustomComponents(BVBaseScene::CustomComponents& components);

    /// Without a category, the user's own files.
    static std::unique_ptr<MenuTracksSceneParams> setupMenuTracksParams(Category* category = nullptr);
    static void registerTracksCustomComponents(BVBaseScene::CustomComponents& components);
};

}  // namespace tbx
