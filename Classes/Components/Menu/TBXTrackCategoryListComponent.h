/*
 * Narrows the generic record list to Category records: the two setters take the categories and the
 * selection listener and return a component pointer for chaining, while rows are drawn through the
 * renderListItem override.
 */
#pragma once

#include "Components/Menu/TBXRecordListComponent.h"
#include "Model/TBXCategory.h"

namespace tbx {

struct TrackCategoryListComponentParams : RecordListComponentParams {};

/// The side menu's categories of play-along tracks.
class TrackCategoryListComponent : public RecordListComponent<Category> {
public:
    TrackCategoryListComponent* setTrackCategories(const std::vector<Category*>& categories);
    TrackCategoryListComponent* setCategorySelectedListener(Listener listener);

protected:
    void renderListItem(int position, ui::Object* item) override;
};

}  // namespace tbx
