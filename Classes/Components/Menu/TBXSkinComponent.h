#pragma once

#include <string>

#include "Model/TBXSkin.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// Of the skin in use; empty when the catalog has none.
std::string selectedSkinId();

struct SkinComponentParams : BVFairyComponentParams {
    std::string imageLoader;
    std::string nameText;
    std::string stateController;
    std::string newController;
};

/// The card of a skin.
class SkinComponent : public BVFairyComponent {
public:
    void initComponents(Skin* skin);
    /// Only the selected and new marks.
    void checkSkin(Skin* skin);

private:
    engine::RefPtr<Skin> _skin;
};

}  // namespace tbx
