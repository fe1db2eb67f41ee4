/*
 * Plays a drum's hit animation, shows its volume looks and keeps the step indicators pinned to it.
 * The child "classIndicator" is an invisible template from which addClassIndicator copies kind,
 * colour and geometry. _indicators keeps the order in which they were added, so the first that is
 * not hiding is the oldest still waiting. A hidden indicator stays in that list until
 * removeClassIndicator is called for it.
 */
#include "Components/Drums/TBXDrumComponent.h"

#include <algorithm>

#include "ui/Package.h"

namespace tbx {
namespace {

constexpr const char* kClassModeController = "classMode";

}  // namespace

DrumComponent* DrumComponent::create(std::unique_ptr<DrumParams> params) {
    return engine::create<DrumComponent>(std::move(params));
}

bool DrumComponent::init(std::unique_ptr<DrumParams> params) {
    if (!ui::Object::init()) return false;
    _drumParams = std::move(params);
    return true;
}

void DrumComponent::onConstruct() {
    ItemComponent::onConstruct();
    if (_drumParams) _hitTransition = getTransition(_drumParams->animationName);
    _indicatorTemplate = getChild<ui::Component>("classIndicator");
    // Transparent but still a child, because its pages, size and place are read for each new
    // indicator.
    if (_indicatorTemplate) _indicatorTemplate->setAlpha(0);
    setPage(kClassModeController, 0);
    _volumeChild = getChild<ui::Component>("componentVolume");
    setVolumeMode(VolumeMode::None);
}

void DrumComponent::playAnim() {
    if (_hitTransition) _hitTransition->play(_animListener);
}

void DrumComponent::stopAnim() {
    if (_hitTransition) _hitTransition->stop();
}

void DrumComponent::setVolumeMode(VolumeMode mode) {
    if (_volumeChild) _volumeChild->setPage("anim", static_cast<int>(mode));
}

void DrumComponent::addClassIndicator(ClassDrumComponent* indicator, float time) {
    if (!indicator || !_indicatorTemplate) return;
    indicator->setType(static_cast<ClassDrumComponent::Type>(getClassIndicatorType()));
    indicator->setColor(static_cast<ClassDrumComponent::ClassColor>(getTemplatePage("color")));
    // At time 0 the indicator starts full and opaque; at 1.5 it starts transparent, with its
    // progress untouched. A negative time makes it full but leaves it transparent.
    if (time <= 0) indicator->setProgress(1);

    indicator->setPivot(0.5f, 0.5f);
    indicator->setSize(_indicatorTemplate->getSize());
    indicator->setScale(_indicatorTemplate->getScale().x, _indicatorTemplate->getScale().y);
    indicator->setPosition(_indicatorTemplate->getPosition());
    // A pad stretches while its art and the template keep their proportions: so must the indicator.
    indicator->setOwnProperty(ui::Property::Stretch, _indicatorTemplate->getProperty(ui::Property::Stretch));
    indicator->setAlpha(time == 0 ? 1 : 0);
    _indicators.push_back(indicator);
    addChild(indicator);
}

void DrumComponent::addClassIndicator(float time) {
    // Any other kind of object casts to null, which the other overload ignores.
    addClassIndicator(dynamic_cast<ClassDrumComponent*>(ui::Package::createObject(getClassIndicatorId())),
                      time);
}

ClassDrumComponent* DrumComponent::getFirstClassIndicator() const {
    // With two pinned and the older one fading out, this gives the newer.
    const auto first =
        std::ranges::find_if(_indicators, [](const auto& pinned) { return !pinned->isHiding(); });
    return first == _indicators.end() ? nullptr : first->get();
}

ClassDrumComponent* DrumComponent::hideIndicator() {
    setPage(kClassModeController, 0);
    return getFirstClassIndicator();
}

void DrumComponent::hideIndicator(const std::function<void(ClassDrumComponent*)>& hidden) {
    ClassDrumComponent* indicator = hideIndicator();
    if (!indicator) return;
    // The callback is copied into the lambda, since the caller's own may be gone by the time the
    // fade ends.
    indicator->hideIndicator([indicator, hidden] {
        if (hidden) hidden(indicator);
    });
}

void DrumComponent::removeClassIndicator(ClassDrumComponent* indicator) {
    // _indicators still holds a reference at this point, so the indicator outlives its removal
    // from the children.
    removeChild(indicator);
    std::erase_if(_indicators, [indicator](const auto& pinned) { return pinned.get() == indicator; });
}

// Each removal also shrinks _indicators, which is what ends the loop.
void DrumComponent::removeAllClassIndicators() {
    while (!_indicators.empty()) removeClassIndicator(_indicators.back());
}

std::string DrumComponent::getClassIndicatorId() const {
    return _indicatorTemplate ? _indicatorTemplate->getAddress() : std::string();
}

int DrumComponent::getClassIndicatorType() const {
    return getTemplatePage("type");
}

int DrumComponent::getTemplatePage(const char* controller) const {
    // A missing template or a negative page counts as page 0, so the enum casts in
    // addClassIndicator get no negative value.
    return _indicatorTemplate ? std::max(_indicatorTemplate->getPage(controller), 0) : 0;
}

}  // namespace tbx
