#pragma once

#include <string>

#include "Model/TBXPadsKit.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

struct KitComponentParams : BVFairyComponentParams {
    std::string nameText;
    std::string imageLoader;
    std::string newController;
};

/// The card of a kit.
class KitComponent : public BVFairyComponent {
public:
    void initComponents(PadsKit* kit);
    /// Only the picture and the new mark.
    void checkKit(PadsKit* kit);
    PadsKit* getKit() const { return _kit; }

    /// The name on the card, not the object's own.
    void setName(const std::string& text);
    std::string getName() const;

private:
    engine::RefPtr<PadsKit> _kit;
};

}  // namespace tbx
