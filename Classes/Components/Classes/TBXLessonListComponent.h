#pragma once

#include <functional>
#include <string>

#include "Model/TBXDrumClass.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace ui {
class List;
}

namespace tbx {

struct LessonListComponentParams : BVFairyComponentParams {
    std::string list = "list";
};

/// The grid of a course's lessons, whose rows are `LessonComponent`s. Lessons count from 0.
class LessonListComponent : public BVFairyComponent {
public:
    LessonListComponent* setDrumLessons(DrumClass* course);
    LessonListComponent* setLessonSelectedListener(std::function<void(int)> listener);
    /// Reads the scores again.
    void refreshList();
    /// Nothing happens for a lesson that the course lacks.
    void scrollToLesson(int index);

protected:
    void onConstruct() override;

private:
    void renderRow(int index, ui::Object* row);

    engine::RefPtr<DrumClass> _course;
    ui::List* _list = nullptr;
    std::function<void(int)> _lessonSelectedListener;
};

}  // namespace tbx
