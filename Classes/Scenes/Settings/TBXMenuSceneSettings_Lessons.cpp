// The menu of one course.

#include "Components/Classes/TBXLessonComponent.h"
#include "Components/Classes/TBXLessonListComponent.h"
#include "Scenes/Settings/TBXMenuSceneSettings.h"

namespace tbx {

// A null `pack` is stored as it is and found out later: `MenuLessonsScene::init` then returns
// false and the scene is not made.
std::unique_ptr<MenuLessonsSceneParams> MenuSceneSettings::setupMenuLessonsParams(DrumClass* pack) {
    auto params = std::make_unique<MenuLessonsSceneParams>();
    params->pack = pack;
    // Must fill the record before it is returned, because `MenuLessonsScene::getCustomComponents`
    // hands this list back as it stands and `init` looks the list up as a `LessonListComponent`.
    registerLessonCustomComponents(params->customComponents);
    return params;
}

void MenuSceneSettings::registerLessonCustomComponents(BVBaseScene::CustomComponents& components) {
    addComponent<LessonListComponent, LessonListComponentParams>(components,
                                                                 "ui://CategoryClasses/componentListClass");
    addComponent<LessonComponent, LessonComponentParams>(components,
                                                         "ui://CategoryClasses/componentLabelClass");
}

}  // namespace tbx
