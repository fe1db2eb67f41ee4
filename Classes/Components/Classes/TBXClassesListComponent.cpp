/*
 * Runs a virtual list of course cards in which the first tap on a card selects and previews its
 * course and a second tap picks it. The selection is kept twice, as a pointer here and as a flag
 * on the course, and both change together. Each new selection redraws the rows, since the cards
 * are filled from the courses.
 */
#include "Components/Classes/TBXClassesListComponent.h"

#include "Components/Menu/TBXLessonsComponent.h"
#include "ui/List.h"

namespace tbx {

ClassesListComponent::~ClassesListComponent() {
    // The flag sits on the course objects, which others may still use, so it is taken back here.
    clearSelection();
}

void ClassesListComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _list = getChild<ui::List>("listComponentCard");
    _list->setVirtual();
    _list->setItemRenderer([this](int index, ui::Object* row) {
        // Rows are reused for different courses, so a card is filled afresh each time it is
        // rendered.
        if (auto* card = dynamic_cast<LessonsComponent*>(row)) card->initComponents(_courses[index], false);
    });
    _list->addListener(ui::EventType::ItemClick, [this](ui::Event& event) { classClicked(event.itemIndex); });
    getChild("n42")->addClickListener([this](ui::Event&) { selectClass(); });
}

void ClassesListComponent::setClasses(const std::vector<DrumClass*>& courses) {
    // A selection left from the last time would turn the first tap on that course into a pick.
    clearSelection();
    _courses.assign(courses.begin(), courses.end());
    refreshList();
    if (!_courses.empty()) _list->scrollToItem(0);
}

void ClassesListComponent::refreshList() {
    _list->setItemCount(_courses.size());
    setPage("hasSelection", _selected != nullptr);
}

void ClassesListComponent::classClicked(int index) {
    // `startPreview` of the end panel comes through here too, with a fixed index that a short list
    // may not have.
    if (!_selectionEnabled || index < 0 || index >= std::ssize(_courses)) return;
    DrumClass* clicked = _courses[index];
    if (_selected && _selected->getId() == clicked->getId()) return selectClass();

    // The old preview is stopped before the new one starts, so the listener hears null and then
    // the new course.
    if (_selected) preview(nullptr);
    clearSelection();
    _selected = clicked;
    _selected->setIsSelected(true);
    refreshList();
    preview(_selected);
}

void ClassesListComponent::selectClass() {
    // Stops the preview even when nothing is selected, and before the listener can move on to the
    // course.
    preview(nullptr);
    if (_selected && _classSelectedListener) _classSelectedListener(_selected);
}

void ClassesListComponent::preview(DrumClass* course) const {
    if (_previewListener) _previewListener(course);
}

void ClassesListComponent::clearSelection() {
    _selected = nullptr;
    for (DrumClass* course : _courses) course->setIsSelected(false);
}

}  // namespace tbx
