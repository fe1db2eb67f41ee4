/*
 * Shows a kit on its card: initComponents keeps the kit, writes the name in capitals and leaves
 * the rest to checkKit.
 */
#include "Components/Menu/TBXKitComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "brenlib/Misc/BVString.h"

namespace tbx {

void KitComponent::initComponents(PadsKit* kit) {
    _kit = kit;
    setName(BVString::uppercased(kit->getName()));
    checkKit(kit);
}

void KitComponent::checkKit(PadsKit* kit) {
    const auto& params = getParams<KitComponentParams>();
    setPage(params.newController, kit->isNew());
    // An empty address turns the placeholder on and also clears the loader, so a card given
    // another kit drops the former picture.
    setPage("placeholder", kit->getThumbnailUrl().empty());
    showPicture(*this, params.imageLoader, kit->getThumbnailUrl());
}

void KitComponent::setName(const std::string& text) {
    showText(*this, getParams<KitComponentParams>().nameText, text);
}

// Reads the text back, so after initComponents it is in capitals.
std::string KitComponent::getName() const {
    const ui::Object* field = getChild(getParams<KitComponentParams>().nameText);
    return field ? field->getText() : "";
}

}  // namespace tbx
