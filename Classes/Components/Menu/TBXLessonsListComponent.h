#pragma once

#include "Components/Menu/TBXRecordListComponent.h"
#include "Model/TBXDrumClass.h"

namespace tbx {

struct LessonsListComponentParams : RecordListComponentParams {
    std::string seeMoreButton;
};

/// The side menu's lesson packs, in two rows.
class LessonsListComponent : public RecordListComponent<DrumClass> {
public:
    LessonsListComponent* setLessons(const std::vector<DrumClass*>& packs);
    LessonsListComponent* setLessonsSelectedListener(Listener listener);
    LessonsListComponent* setSeeMoreCallback(std::function<void()> callback);
    /// Also takes the selected mark off every pack.
    void refreshList() override;

protected:
    void onConstruct() override;
    void renderListItem(int position, ui::Object* item) override;

private:
    std::function<void()> _seeMoreCallback;
};

}  // namespace tbx
