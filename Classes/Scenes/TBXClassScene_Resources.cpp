// What the lesson scene is built from: its fonts, its packages and the classes of its components.

#include "Components/Classes/TBXCategoryListFirstGuideComponent.h"
#include "Components/Classes/TBXClassDrumComponent.h"
#include "Components/Classes/TBXClassPauseComponent.h"
#include "Components/Classes/TBXClassesListComponent.h"
#include "Components/Classes/TBXEndClassComponent.h"
#include "Components/Classes/TBXEndLessonAccuracyComponent.h"
#include "Components/Classes/TBXEndLessonComponent.h"
#include "Components/Classes/TBXGroupButtonsNextLessonComponent.h"
#include "Components/Classes/TBXMetronomeComponent.h"
#include "Components/Classes/TBXModalLessonComponent.h"
#include "Components/Classes/TBXTimeColumnComponent.h"
#include "Components/Classes/TBXTimeGridComponent.h"
#include "Components/Menu/TBXLessonsComponent.h"
#include "Scenes/Settings/TBXSceneSettings.h"
#include "Scenes/TBXClassScene.h"

namespace tbx {

BVBaseScene::CustomFonts ClassesScene::getCustomFonts() const {
    return productFonts();
}

std::vector<std::string> ClassesScene::getDependenciesPackagesNames() const {
    return {"GlobalComponents", "Resources"};
}

// Builds the list here from fixed addresses, where `MenuLessonsScene` and `GdprScreenScene` return
// the one in their parameter record. A new component class for the lesson scene is therefore added
// in this method.
BVBaseScene::CustomComponents ClassesScene::getCustomComponents() const {
    const std::string shared = "ui://GlobalComponents/";
    const std::string own = "ui://ScreenClasses/";
    CustomComponents all;
    // An entry ties one address to one maker, so the three circles need an entry each although
    // they share a class.
    addComponent<ClassDrumComponent>(all, shared + "componentTimeCircle");
    addComponent<ClassDrumComponent>(all, shared + "componentTimeCircleSubtract");
    addComponent<ClassDrumComponent>(all, shared + "componentTimeCircleSubtractRide");
    // The address comes from the class itself, as it does for the pads screen, so the two
    // registrations cannot drift apart.
    addComponent<LessonsComponent, LessonsComponentParams>(all, LessonsComponent::kAddress);
    // No `fill` is passed, so each instance gets a newly made parameter object with the defaults
    // of its type. Which form of `addComponent` fits depends on whether the class's `create` takes
    // such an object.
    addComponent<TimeGridComponent, TimeGridComponentParams>(all, own + "TimeGrid");
    addComponent<TimeColumnComponent, TimeColumnComponentParams>(all, own + "ColumnBar");
    addComponent<MetronomeComponent>(all, own + "Metronome");
    addComponent<GroupButtonsNextLessonComponent, GroupButtonsNextLessonComponentParams>(
        all, own + "componentGroupButtonsNextLesson");
    addComponent<ClassesListComponent>(all, own + "componentListClasses");
    addComponent<EndLessonComponent, EndLessonComponentParams>(all, own + "componentEndLesson");
    addComponent<EndClassComponent, EndClassComponentParams>(all, own + "componentEndClass");
    addComponent<EndLessonAccuracyComponent, EndLessonAccuracyComponentParams>(all, own + "componentInfo");
    // `showFirstGuideCategories` creates the component of this name as a
    // `CategoryListFirstGuideComponent`, so the name and the class here must stay in step with
    // that call.
    addComponent<CategoryListFirstGuideComponent, CategoryListFirstGuideComponentParams>(
        all, own + "componentListCategory");
    addComponent<ModalLessonComponent, ModalLessonComponentParams>(all, own + "componentModalInformation");
    addComponent<ClassPauseComponent, ClassPauseComponentParams>(all, own + "componentPause");
    return all;
}

}  // namespace tbx
