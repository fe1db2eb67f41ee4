#pragma once

#include <memory>
#include <string>

#include "Model/TBXDrumClass.h"
#include "brenlib/Scene/BVBaseScene.h"

namespace engine {
class HttpRequest;
}

namespace tbx {

class ClassPreviewer;
class LessonListComponent;
class Load;

/// The menu of one course: its lessons with their best scores, while its preview plays. When the lessons
/// cannot be fetched it says that there is no connection, and closes once the user has closed that.
/// Takes `MenuLessonsSceneParams`.
class MenuLessonsScene : public BVBaseScene {
public:
    MenuLessonsScene();
    ~MenuLessonsScene() override;

    /// False without a course.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;

    std::string getSafeAreaViewName() const override { return "safeArea"; }
    bool requiresBanner() const override { return false; }
    CustomComponents getCustomComponents() const override;
    void closeScene() override;

    /// Takes the loading overlay away and shows the lessons, from the first one not yet passed.
    void refreshList();
    void openLesson(int index);
    void openSettings();
    /// Leaves for the pads screen, with the course's kit.
    void goFreestyle();

private:
    void showCourse();
    /// How many lessons are passed, of how many.
    void showProgress();
    void onLessonsInfo(bool succeeded);
    void sayNoConnection();

    engine::RefPtr<DrumClass> _course;
    int _lessonsPassed = 0;
    std::string _stageTemplate;
    engine::RefPtr<Load> _load;
    LessonListComponent* _lessons = nullptr;
    std::unique_ptr<ClassPreviewer> _previewer;
    engine::RefPtr<engine::HttpRequest> _lessonsRequest;
};

}  // namespace tbx
