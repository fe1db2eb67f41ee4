/*
 * Lays out a course's lessons as a grid and passes on which one was chosen. Construction makes the
 * list virtual and gives it renderRow; refreshList then sets the layout and the item count from
 * the course. A row's play tap goes to the listener stored by setLessonSelectedListener.
 */
#include "Components/Classes/TBXLessonListComponent.h"

#include <algorithm>

#include "Components/Classes/TBXLessonComponent.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "ui/List.h"

namespace tbx {
namespace {

/// The tiles are sized for one to four columns, or for more.
constexpr int kColumnPages = 5;

}  // namespace

void LessonListComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _list = getChild<ui::List>(getParams<LessonListComponentParams>().list);
    _list->setVirtual();
    _list->setItemRenderer([this](int index, ui::Object* row) { renderRow(index, row); });
}

LessonListComponent* LessonListComponent::setDrumLessons(DrumClass* course) {
    _course = course;
    refreshList();
    return this;
}

LessonListComponent* LessonListComponent::setLessonSelectedListener(std::function<void(int)> listener) {
    _lessonSelectedListener = std::move(listener);
    return this;
}

void LessonListComponent::refreshList() {
    // No course, or a negative count, gives an empty grid.
    const int count = _course ? std::max(0, _course->getNumberOfClasses()) : 0;
    // Half as many columns as lessons make two lines, and a third for an odd one out.
    setPage("columns", std::clamp(count / 2, 1, kColumnPages) - 1);
    setPage("lines", count % 2);
    // Seven lessons give 7 / 2 = 3 columns, page 2 of "columns" and page 1 of "lines". Twelve give
    // six columns but stay on page 4, the last.
    _list->setColumnCount(count / 2);
    _list->setItemCount(count);
}

void LessonListComponent::scrollToLesson(int index) {
    if (index >= 0 && index < _list->getItemCount()) _list->scrollToItem(index);
}

void LessonListComponent::renderRow(int index, ui::Object* row) {
    // The reference cast throws std::bad_cast if the list's item is not a LessonComponent.
    auto& lesson = dynamic_cast<LessonComponent&>(*row);
    lesson.initComponents(index, PadsAppManager::shared()->getDrumLessonScore(_course, index));
    // The row is asked for its index at the tap, since a virtual list reuses its rows for other
    // lessons.
    lesson.setPlayListener([this](LessonComponent* played) {
        if (_lessonSelectedListener) _lessonSelectedListener(played->getLessonIndex());
    });
}

}  // namespace tbx
