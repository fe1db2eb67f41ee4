/*
 * Adapts the shared record list to track categories: setting them refreshes it, and a tapped one
 * goes to the listener through the base.
 */
#include "Components/Menu/TBXTrackCategoryListComponent.h"

#include "Components/Menu/TBXCategoryComponent.h"

namespace tbx {

TrackCategoryListComponent* TrackCategoryListComponent::setTrackCategories(
    const std::vector<Category*>& categories) {
    setRecords(categories);
    return this;
}

TrackCategoryListComponent* TrackCategoryListComponent::setCategorySelectedListener(Listener listener) {
    _selectedListener = std::move(listener);
    return this;
}

void TrackCategoryListComponent::renderListItem(int position, ui::Object* item) {
    // A position without a record gives null, which initComponents accepts.
    if (auto* cell = dynamic_cast<CategoryComponent*>(item)) cell->initComponents(getRecordAt(position));
}

}  // namespace tbx
