/*
 * Gives a UI component its behaviour from a parameter record: click handlers, texts and callbacks.
 * `init` stores the record, `onConstruct` applies it to the children, and the enter and back
 * callbacks are looked up in it each time they are needed.
 */
#include "brenlib/Fairy/BVFairyComponent.h"

BVFairyComponent* BVFairyComponent::create(std::unique_ptr<BVFairyComponentParams> params) {
    return engine::create<BVFairyComponent>(std::move(params));
}

bool BVFairyComponent::init(std::unique_ptr<BVFairyComponentParams> params) {
    if (!ui::Component::init()) return false;
    // After this `init` the record exists, but null yields the base type, so `getParams` for a
    // derived record would throw `std::bad_cast`.
    _params = params ? std::move(params) : std::make_unique<BVFairyComponentParams>();
    return true;
}

void BVFairyComponent::onConstruct() {
    ui::Component::onConstruct();
    // The inherited `init` without parameters leaves no record, so there is nothing to bind.
    if (!_params) return;
    for (const auto& [path, callback] : _params->clickBindings) {
        auto* child = getChild(path);
        if (child && callback) child->addClickListener(callback);
    }
    for (const TranslatableItem& item : _params->texts) {
        if (auto* child = getChild(item.path)) child->setText(item.localizedText());
    }
    // Runs last, so the callback finds the clicks bound and the texts set, and may override them.
    if (_params->constructCallback) _params->constructCallback(this);
}

void BVFairyComponent::onEnter() {
    ui::Component::onEnter();
    if (!_params) return;
    // A copy: the callback may replace itself.
    if (const auto callback = _params->enterCallback) callback(this);
}

void BVFairyComponent::onBackPressed() {
    if (_params && _params->backCallback) _params->backCallback();
}

void BVFairyComponent::setControllerValue(const std::string& controller, const std::string& page) {
    setPageName(controller, page);
}

void BVFairyComponent::setControllerIndex(const std::string& controller, int index) {
    setPage(controller, index);
}

// Takes effect at the next `onEnter`; a component already on stage does not run it now.
void BVFairyComponent::setOnEnterListener(BVFairyComponentParams::ComponentCallback callback) {
    if (!_params) _params = std::make_unique<BVFairyComponentParams>();
    _params->enterCallback = std::move(callback);
}
