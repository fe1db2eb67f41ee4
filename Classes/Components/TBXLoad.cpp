/*
 * Puts a loading overlay with a looping animation and an optional progress bar on a scene's root,
 * and removes it directly or after a delay. _shown records that show has run without a hide, while
 * isShowing also asks for a parent, so an overlay whose scene has gone can be shown again. Delayed
 * hiding goes through the function that show stores for its scene.
 */
#include "Components/TBXLoad.h"

#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "ui/Package.h"
#include "ui/ProgressBar.h"
#include "ui/Transition.h"

namespace tbx {
namespace {

constexpr const char* kAddress = "ui://GlobalComponents/componentLoad";
constexpr const char* kController = "load";
constexpr const char* kLoop = "animLoadLoop";
constexpr const char* kScheduleKey = "Load";
constexpr int kEndless = -1;

enum Page { Hidden, Visible };

}  // namespace

Load* Load::create() {
    // The factory has to be registered before createObject, which otherwise would not build a Load
    // for the cast to find.
    ui::Package::setExtension(kAddress, [] { return create(std::make_unique<BVFairyComponentParams>()); });
    return dynamic_cast<Load*>(ui::Package::createObject(kAddress));
}

Load* Load::create(std::unique_ptr<BVFairyComponentParams> params) {
    return engine::create<Load>(std::move(params));
}

void Load::onConstruct() {
    BVFairyComponent::onConstruct();
    _animation = getChild<ui::Component>("n0");
    _progressBar = getChild<ui::ProgressBar>("n3");
    _frame = getChild("n1");
}

bool Load::isShowing() const {
    // The root of a scene that has gone lets go of its children.
    return _shown && getParent();
}

void Load::show(BVBaseScene* scene) {
    if (isShowing()) return;
    if (!scene) scene = dynamic_cast<BVBaseScene*>(engine::Director::shared().getRunningScene());
    if (!scene) return;
    // Clears what a vanished scene left behind: _shown may still be true and the loop still
    // running. For an overlay that is already hidden this does nothing.
    hide();
    _shown = true;

    _scheduleOnScene = scene->guard([scene](float seconds, std::function<void()> call) {
        scene->scheduleOnce(kScheduleKey, seconds, std::move(call));
    });
    scene->getGRoot()->addChild(this);
    setVisible(true);
    setSize(scene->getGRoot()->getSize());
    setProgressValue(0);
    // The visibility chosen earlier outlasts hiding, so it is applied again here, whereas the
    // value starts over at 0.
    setProgressVisible(_progressVisible);
    setPage(kController, Visible);
    if (ui::Transition* loop = getLoop()) loop->play(kEndless, 0);
}

void Load::hide() {
    if (!std::exchange(_shown, false)) return;
    // Transitions run off stage too, and a running one has every frame drawn.
    if (ui::Transition* loop = getLoop()) loop->stop();
    setPage(kController, Hidden);
    removeFromParent();
}

void Load::setProgressVisible(bool visible) {
    _progressVisible = visible;
    if (_progressBar) _progressBar->setVisible(visible);
}

void Load::setProgressValue(double value) {
    if (_progressBar) _progressBar->setValue(value);
}

ui::Transition* Load::getLoop() const {
    return _animation ? _animation->getTransition(kLoop) : nullptr;
}

void Load::scheduleHideFunction(float seconds) {
    registerFunction(seconds);
}

void Load::registerFunction(float seconds) {
    // The call holds a reference, so the overlay stays alive until the delay is over even if its
    // screen has dropped it.
    if (_scheduleOnScene) _scheduleOnScene(seconds, [overlay = engine::RefPtr(this)] { overlay->hide(); });
}

}  // namespace tbx
