/*
 * Fills a skin's card: initComponents keeps the skin and writes its picture and name, then leaves
 * the marks to checkSkin.
 */
#include "Components/Menu/TBXSkinComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "Manager/TBXSkinsManager.h"

namespace tbx {

std::string selectedSkinId() {
    const Skin* skin = SkinsManager::shared()->getSelectedSkin();
    return skin ? skin->getId() : "";
}

void SkinComponent::initComponents(Skin* skin) {
    _skin = skin;
    if (!skin) return;
    const auto& params = getParams<SkinComponentParams>();
    showPicture(*this, params.imageLoader, skin->getThumbUrl());
    showText(*this, params.nameText, skin->getName());
    checkSkin(skin);
}

void SkinComponent::checkSkin(Skin* skin) {
    const auto& params = getParams<SkinComponentParams>();
    // Compared by id with the manager's current choice, so the mark is only as fresh as the last
    // call.
    setPage(params.stateController, skin->getId() == selectedSkinId());
    setPage(params.newController, skin->isNew());
}

}  // namespace tbx
