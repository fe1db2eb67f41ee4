#include "Components/Grid/TBXPadButton.h"

#include "Manager/TBXAttributeMapsManager.h"

namespace tbx {

void PadButton::onConstruct() {
    RepositionableComponent::onConstruct();
    ui::Object* flash = getChild("imgWhitePad");
    ui::Transition* fade = getTransition("animWhiteOut");
    if (!flash || !fade) return;
    flash->setVisible(false);
    addListener(ui::EventType::TouchBegin, [flash, fade](ui::Event&) {
        // The last hit's fade may still be running, and has left the flash transparent if it is not.
        fade->showFrame(0);
        flash->setVisible(true);
    });
    addListener(ui::EventType::TouchEnd,
                [flash, fade](ui::Event&) { fade->play([flash] { flash->setVisible(false); }); });
}

void PadButton::update() {
    if (!getPad()) return;
    setColorId(AttributeMapsManager::getPadColorId(getPad()->getColorName()));
    setIconId(AttributeMapsManager::getPadIconId(getPad()->getType()));
}

void PadButton::runAction(MoveTo* action) {
    if (_action) _action->kill();
    _action = action;
    action->setTarget(this);
    action->apply();
}

}  // namespace tbx
