/*
 * Adapts a drum component to a cymbal by the type of its pad. Construction finds the sticker
 * controller and the bell. onPadSet then picks the sticker image and the hit transition and takes
 * the bell off anything but a ride, while update selects the sticker page. A touch on a ride's
 * bell sets _domePressed, which playAnim clears.
 */
#include "Components/Drums/TBXCymbalsComponent.h"

#include <algorithm>
#include <array>

#include "Manager/TBXAttributeMapsManager.h"
#include "brenlib/Misc/BVString.h"

namespace tbx {
namespace {

/// Pad types, in the order of the sticker controller's pages.
constexpr std::array<std::string_view, 5> kStickerPages = {"crash", "hhopen", "hhclose", "ride", "splash"};
/// In the order of the pages of "prato".
constexpr std::array kStickerImages = {"imgPrato1A", "imgPrato2A", "imgPrato3A"};

bool namesRide(const std::string& text) {
    return BVString::contains(BVString::lowercased(text), "ride");
}

}  // namespace

CymbalsComponent* CymbalsComponent::create(std::unique_ptr<CymbalsParams> params) {
    return engine::create<CymbalsComponent>(std::unique_ptr<DrumParams>(std::move(params)));
}

void CymbalsComponent::onConstruct() {
    DrumComponent::onConstruct();
    const auto* params = dynamic_cast<const CymbalsParams*>(getDrumParams());
    // Plain DrumParams leave the cymbal with no sticker controller and no bell.
    if (!params) return;

    if (auto* holder = getChild<ui::Component>(params->stickerHolder)) {
        _stickerController = holder->getController(params->stickerController);
    }
    _dome = getChild<ItemComponent>(params->dome);
    if (!_dome) return;
    _dome->addListener(ui::EventType::TouchBegin, [this](ui::Event&) {
        // Set before the listener runs, so that it can already read isCymbalsDomePressed.
        if (namesRide(getPadType())) _domePressed = true;
        if (_domeListener) _domeListener();
    });
}

std::string CymbalsComponent::getPadType() const {
    return getPad() ? getPad()->getType() : std::string();
}

void CymbalsComponent::onPadSet() {
    if (!getPad()) return;
    const int sticker = getPage("prato");
    // A page outside the three names, a negative one included, leaves no sticker image.
    _stickerImage =
        sticker >= 0 && sticker < std::ssize(kStickerImages) ? getChild(kStickerImages[sticker]) : nullptr;
    // Replaces the transition that DrumComponent took from the parameters, so playAnim and
    // stopAnim now use this one.
    _hitTransition = getTransition(AttributeMapsManager::getCymbalsAnimationName(getPadType()));
    if (_dome && !namesRide(getPadType())) _dome->removeFromParent();
}

void CymbalsComponent::update() {
    const auto page = std::ranges::find(kStickerPages, getPadType());
    // The match is exact: "hhclose" gives page 2, and an unknown type falls back to page 0, the
    // page of "crash".
    setStickerIndex(page == kStickerPages.end() ? 0 : static_cast<int>(page - kStickerPages.begin()));
}

void CymbalsComponent::setStickerIndex(int index) {
    if (_stickerController) _stickerController->setPage(index);
}

ItemComponent* CymbalsComponent::getCymbalsDome() const {
    return namesRide(getName()) ? _dome.get() : nullptr;
}

void CymbalsComponent::playAnim() {
    DrumComponent::playAnim();
    _domePressed = false;
}

}  // namespace tbx
