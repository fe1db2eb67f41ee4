/*
 * Fills the view's pad grid with the kit's pads and sends each button's click to the inherited
 * itemPressed, which plays it. After init, update refreshes the items without binding the buttons
 * again.
 */
#include "Manager/Components/TBXPadsManager.h"

#include "Components/Grid/TBXPadsComponent.h"

namespace tbx {

bool PadsManager::init(InitParams* params) {
    const auto* padsParams = dynamic_cast<PadsInitParams*>(params);
    if (!padsParams || !padsParams->view) return false;
    _view = padsParams->view;
    _grid = _view->getChild<PadsComponent>(_gridName);
    if (!_grid || !_grid->initItems(padsParams->pads)) return false;
    for (PadButton* button : _grid->getPads()) {
        button->addClickItemListener(_alive.guard([this, button](ui::Event&) { itemPressed(button); }));
    }
    return true;
}

void PadsManager::update(UpdateParams* params) {
    const auto* padsParams = dynamic_cast<PadsUpdateParams*>(params);
    // Does nothing without a grid or with another kind of params.
    if (_grid && padsParams) _grid->updateItems(padsParams->pads);
}

}  // namespace tbx
