#pragma once

#include "Components/Menu/TBXRecordListComponent.h"
#include "Model/TBXSkin.h"

namespace tbx {

struct SkinListComponentParams : RecordListComponentParams {};

/// The side menu's skins.
class SkinListComponent : public RecordListComponent<Skin> {
public:
    SkinListComponent* setSkins(const std::vector<Skin*>& skins);
    SkinListComponent* setSkinSelectedListener(Listener listener);
    void refreshList() override;
    /// Makes the selected skin the first in view, at once.
    void scrollToSelected();

protected:
    void onEnter() override;
    void renderListItem(int position, ui::Object* item) override;

private:
    /// As of the last refresh.
    std::string _selectedSkinId;
};

}  // namespace tbx
