#pragma once

#include "Components/Grid/TBXMoveTo.h"
#include "Components/Grid/TBXRepositionableComponent.h"

namespace tbx {

/// A pad of the grid. Its component has the controllers "color" and "icon", and flashes its child
/// "imgWhitePad", which the transition "animWhiteOut" fades.
class PadButton : public RepositionableComponent {
public:
    /// The colour of a place whose pad is in the air.
    static constexpr int kVacantColorId = 4;

    void update() override;
    void setColorId(int page) { setPage(kColorController, page); }
    void setColorName(const std::string& page) { setPageName(kColorController, page); }
    void setIconId(int page) { setPage(kIconController, page); }
    void setIconName(const std::string& page) { setPageName(kIconController, page); }

    /// In place of the one that is running.
    void runAction(MoveTo* action);

protected:
    void onConstruct() override;

private:
    static constexpr const char* kColorController = "color";
    static constexpr const char* kIconController = "icon";

    engine::RefPtr<MoveTo> _action;
};

}  // namespace tbx
