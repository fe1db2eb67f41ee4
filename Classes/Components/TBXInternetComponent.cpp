/*
 * Builds the no-connection popup from its package, puts it on a scene's root and takes it off
 * again. A close turns the state to Closing and plays the exit transition, whose end calls hide;
 * hide clears _showing, runs onHidden and detaches the popup. The flag and the page together let
 * repeated calls fall through.
 */
#include "Components/TBXInternetComponent.h"

#include "Analytics/TBXScreenTracker.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "ui/Package.h"

namespace tbx {
namespace {

constexpr const char* kAddress = "ui://GlobalComponents/componentNoInternet";

enum Page { Shown, Closing };

}  // namespace

InternetComponent* InternetComponent::create(const InternetComponentParams& params) {
    // Registered anew on every call and before createObject, since the factory carries the params
    // of this very popup.
    ui::Package::setExtension(kAddress,
                              [params] { return create(std::make_unique<InternetComponentParams>(params)); });
    return dynamic_cast<InternetComponent*>(ui::Package::createObject(kAddress));
}

InternetComponent* InternetComponent::create(std::unique_ptr<InternetComponentParams> params) {
    return engine::create<InternetComponent>(std::move(params));
}

void InternetComponent::showOver(BVBaseScene* scene, const std::function<void()>& closed) {
    InternetComponentParams params;
    params.onHidden = [closed](InternetComponent*) { closed(); };
    InternetComponent* popup = create(params);
    // Without a popup nobody could close it, so the caller is told at once. `closed` is called
    // unchecked and must not be empty.
    popup ? popup->show(scene) : closed();
}

void InternetComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<InternetComponentParams>();
    _exitTransition = getChild<ui::Component>(params.animatedChild)->getTransition(params.exitTransition);
    _state = getController(params.stateController);
    _closeButton = getChild(params.closeButton);
    _closeButton->addClickListener([this](ui::Event&) { close(); });
}

void InternetComponent::show(BVBaseScene* scene) {
    if (std::exchange(_showing, true)) return;
    _state->setPage(Shown);
    if (!scene) scene = dynamic_cast<BVBaseScene*>(engine::Director::shared().getRunningScene());
    if (!scene) return;

    scene->getGRoot()->addChild(this);
    setVisible(true);
    setSize(scene->getGRoot()->getSize());
    ScreenTracker::shared()->startTrackingTime("ScreenError");
}

void InternetComponent::close() {
    if (!_showing || _state->getPage() == Closing) return;
    _state->setPage(Closing);
    _exitTransition->play([this] {
        // The scene may have gone while the animation played; then the popup has no root and
        // onHidden is not run.
        if (getRoot() && engine::Director::shared().isValid()) hide();
    });
}

void InternetComponent::hide() {
    // Cleared before the callback, so a hide called from within onHidden returns here and the
    // callback runs once.
    if (!std::exchange(_showing, false)) return;
    // The callback may let go of the last reference but the parent's, or close the scene.
    const engine::RefPtr<InternetComponent> kept = this;
    if (const auto& onHidden = getParams<InternetComponentParams>().onHidden) onHidden(this);
    removeFromParent();
}

}  // namespace tbx
