/*
 * Writes a kit's name in upper case, its music name and its author into the text fields that
 * onConstruct found; a field without a path stays null and is skipped.
 */
#include "brenlib/UI/BVKitComponent.h"

#include "brenlib/Catalog/BVKit.h"
#include "brenlib/Misc/BVString.h"
#include "ui/Text.h"

namespace {

void show(ui::Text* field, const std::string& text) {
    if (field && field->getText() != text) field->setText(text);
}

}  // namespace

void BVKitComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto find = [this](const std::string& path) {
        return path.empty() ? nullptr : getChild<ui::Text>(path);
    };
    const auto& params = getParams<BVKitComponentParams>();
    _musicNameField = find(params.musicNamePath);
    _authorNameField = find(params.authorNamePath);
    _nameField = find(params.namePath);
}

void BVKitComponent::setKit(BVKit* kit) {
    _kit = kit;
    // Without a kit the fields keep the texts of the previous one.
    if (!kit) return;
    show(_nameField, BVString::uppercased(kit->getName()));
    show(_musicNameField, kit->getMusicName());
    show(_authorNameField, kit->getAuthorName());
}
