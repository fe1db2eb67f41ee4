#pragma once

#include "Components/Menu/TBXFeatureListComponent.h"
#include "brenlib/UI/BVKitListComponent.h"

namespace tbx {

class PadsKit;

/// The side menu's kits. A tap posts `brenlib::Event::KitSelected`, after which the kit stops being new.
class KitListComponent : public FeatureListComponent, public BVKitListComponent {
public:
    void setKits(engine::Vector<BVKit> kits);
    void refreshList() override;
    /// Refreshed.
    void show();

protected:
    void onConstruct() override;
    void renderListItem(int position, ui::Object* item) override;

private:
    PadsKit* getPadsKitAt(int position) const;
};

}  // namespace tbx
