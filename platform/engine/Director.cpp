/*
 * `step` advances the scheduler, swaps scenes if the top of the stack is no longer the running
 * one, and then drains the autorelease pool, while `draw` separately paints whatever scene is
 * running. Pushing, popping and replacing only edit the stack, so several edits in one frame come
 * down to a single change, to the scene on top when `changeScene` looks. A redraw flag, set by
 * what alters the picture and cleared by `draw`, links the two halves.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/LaunchOptions.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

/// The weight of the latest frame in the running average.
constexpr float kAverageWeight = 0.1f;

}  // namespace

Director::Director() = default;

Director& Director::shared() {
    static auto* director = new Director;
    return *director;
}

void Director::setGLView(std::unique_ptr<GLView> view) {
    _view = std::move(view);
    requestRedraw();
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size{};
}

Size Director::getWinSizeInPixels() const {
    const Size size = getWinSize();
    return {size.width * _contentScaleFactor, size.height * _contentScaleFactor};
}

Size Director::getVisibleSize() const {
    if (!_view || _view->getResolutionPolicy() != ResolutionPolicy::NoBorder) return getWinSize();
    const Size frame = _view->getFrameSize();
    // A frame of 1080 by 1920 pixels at scale 1.5 shows 720 by 1280 design units; what the window
    // has beyond that is cropped.
    return {frame.width / _view->getScaleX(), frame.height / _view->getScaleY()};
}

Rect Director::getSafeAreaRect() const {
    if (!_view) return {};
    const Size window = getWinSize();
    const Size visible = getVisibleSize();
    const float inset = static_cast<float>(LaunchOptions::shared().topInset) / _view->getScaleY();
    // As y counts upwards here, shortening the height alone cuts the inset off the top. An inset
    // of 60 pixels at scale 1.5 takes 40 units.
    return {(window.width - visible.width) / 2, (window.height - visible.height) / 2, visible.width,
            visible.height - inset};
}

void Director::pushScene(Scene* scene) {
    if (scene) _stack.emplace_back(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    const RefPtr<Scene> held = scene;
    if (!_stack.empty()) popScene();
    pushScene(held);
}

void Director::popScene() {
    if (_stack.empty()) return;
    // Not only the running scene may be the caller: one that was pushed in this very frame may too.
    _stack.back()->retain();
    _stack.back()->autorelease();
    _stack.pop_back();
}

Scene* Director::getRunningScene() const {
    return _running;
}

void Director::stopAnimation() {
    EventDispatcher::shared().cancelTouches();
    _animating = false;
}

void Director::startAnimation() {
    // A start while already animating leaves the flag as it was, so it neither zeroes a frame
    // without a pause nor loses a pause that no step has seen yet.
    _justResumed = !std::exchange(_animating, true) || _justResumed;
    requestRedraw();
}

void Director::setDisplayStats(bool display) {
    _displayStats = display;
    requestRedraw();
}

void Director::setClearColor(Color color) {
    _clearColor = color;
    requestRedraw();
}

void Director::step(float seconds) {
    if (!_animating) return;
    // Otherwise the whole pause could reach the scheduler as one huge step. The zero also keeps it
    // out of the average below.
    if (std::exchange(_justResumed, false)) seconds = 0;
    if (seconds > 0) _secondsPerFrame += (seconds - _secondsPerFrame) * kAverageWeight;
    Scheduler::shared().update(seconds);
    changeScene();
    Ref::drainPool();
    if (_displayStats) requestRedraw();
}

void Director::changeScene() {
    // With no scene on either side nothing has changed, so an app that has not pushed one yet does
    // not end. Once the stack runs empty, the last scene is not exited: it stays the running one
    // while the end is asked for.
    const RefPtr<Scene> next = _stack.empty() ? nullptr : _stack.back();
    if (next == _running) return;
    if (!next) return end();

    // Has to come before the scene exits, so that its nodes hear of the cancelled touches while
    // they still run, and the dispatcher lets go of them.
    EventDispatcher::shared().cancelTouches();
    if (_running) {
        _running->onExitTransitionDidStart();
        _running->onExit();
    }
    _running = next;
    // The scene that left is gone before the next one enters, with whatever it listened to.
    Ref::drainPool();
    ++_sceneChanges;
    requestRedraw();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::draw() {
    // Cleared first, so that a request made while the scene is being visited counts for the next
    // frame.
    _redrawRequested = false;
    Renderer* renderer = _view ? _view->beginFrame(_clearColor) : nullptr;
    if (!renderer) return;
    if (_running) _running->visit(*renderer);
    if (_displayStats) drawStats(*renderer);
}

void Director::drawStats(Renderer& renderer) const {
    // Half the width is a frame on time.
    constexpr float kBarHeight = 6;
    constexpr Color kBarColor{255, 0, 255};
    const Size window = getWinSize();
    // With an interval of 16 ms, an average of 24 ms fills three quarters of the width, and 32 ms
    // or more all of it.
    const float share = std::min(1.0f, _secondsPerFrame / _animationInterval / 2);
    renderer.fillRect({0, window.height - kBarHeight, window.width * share, kBarHeight}, kBarColor);
}

}  // namespace engine
