/*
 * Adapts the shared record list to lesson packs: setLessons stores them and refreshes, and a tap
 * reaches the selected listener through the base. The setters return the list so that calls can be
 * chained.
 */
#include "Components/Menu/TBXLessonsListComponent.h"

#include "Components/Menu/TBXLessonsComponent.h"

namespace tbx {

constexpr int kRows = 2;

LessonsListComponent* LessonsListComponent::setLessons(const std::vector<DrumClass*>& packs) {
    setRecords(packs);
    return this;
}

LessonsListComponent* LessonsListComponent::setLessonsSelectedListener(Listener listener) {
    _selectedListener = std::move(listener);
    return this;
}

LessonsListComponent* LessonsListComponent::setSeeMoreCallback(std::function<void()> callback) {
    _seeMoreCallback = std::move(callback);
    return this;
}

void LessonsListComponent::onConstruct() {
    RecordListComponent::onConstruct();
    ui::Object* seeMore = getChild(getParams<LessonsListComponentParams>().seeMoreButton);
    if (!seeMore) return;
    seeMore->addClickListener([this](ui::Event&) {
        // Looked up at the click, so the callback may be set after construction.
        if (_seeMoreCallback) _seeMoreCallback();
    });
}

void LessonsListComponent::refreshList() {
    // A tap on a new pack refreshes before the listener runs, so a selection made in the listener
    // survives.
    for (DrumClass* pack : _records) pack->setIsSelected(false);
    // Rounds up: 5 packs give (5 + 2 - 1) / 2 = 3 columns, and none give 0.
    if (_list) _list->setColumnCount((static_cast<int>(_records.size()) + kRows - 1) / kRows);
    RecordListComponent::refreshList();
}

void LessonsListComponent::renderListItem(int position, ui::Object* item) {
    if (auto* card = dynamic_cast<LessonsComponent*>(item))
        card->initComponents(getRecordAt(position), false);
}

}  // namespace tbx
