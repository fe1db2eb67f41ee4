/*
 * Shows the skins and brings the selected one into view. A refresh stores the selected id, refills
 * the list through the base and then scrolls; onEnter compares the stored id with the current one
 * to notice a change.
 */
#include "Components/Menu/TBXSkinListComponent.h"

#include <algorithm>

#include "Components/Menu/TBXSkinComponent.h"

namespace tbx {

SkinListComponent* SkinListComponent::setSkins(const std::vector<Skin*>& skins) {
    setRecords(skins);
    return this;
}

SkinListComponent* SkinListComponent::setSkinSelectedListener(Listener listener) {
    _selectedListener = std::move(listener);
    return this;
}

void SkinListComponent::onEnter() {
    RecordListComponent::onEnter();
    // A menu that is the first scene stays under the pads screen, where the skin changes.
    if (_selectedSkinId != selectedSkinId()) refreshList();
}

void SkinListComponent::refreshList() {
    // Stored first, as scrollToSelected searches by it.
    _selectedSkinId = selectedSkinId();
    RecordListComponent::refreshList();
    // Comes after the base has set the item count, so that the position exists.
    scrollToSelected();
}

void SkinListComponent::scrollToSelected() {
    if (!_list || _selectedSkinId.empty()) return;
    const auto selected =
        std::ranges::find_if(_records, [this](const Skin* skin) { return skin->getId() == _selectedSkinId; });
    // The third skin gives position 2; an id that no record has leaves the list where it is.
    if (selected != _records.end()) _list->scrollToItem(static_cast<int>(selected - _records.begin()));
}

void SkinListComponent::renderListItem(int position, ui::Object* item) {
    if (auto* card = dynamic_cast<SkinComponent*>(item)) card->initComponents(getRecordAt(position));
}

}  // namespace tbx
