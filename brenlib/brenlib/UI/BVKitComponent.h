#pragma once

#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

class BVKit;

namespace ui {
class Text;
}

/// The paths of the card's text fields; empty for one that it lacks.
struct BVKitComponentParams : BVFairyComponentParams {
    std::string namePath;
    std::string musicNamePath;
    std::string authorNamePath;
};

/// The card of one kit.
class BVKitComponent : public BVFairyComponent {
public:
    /// The kit is borrowed, from the list that fills the card.
    virtual void setKit(BVKit* kit);
    virtual BVKit* getKit() const { return _kit; }

protected:
    void onConstruct() override;

private:
    BVKit* _kit = nullptr;
    ui::Text* _nameField = nullptr;
    ui::Text* _musicNameField = nullptr;
    ui::Text* _authorNameField = nullptr;
};
