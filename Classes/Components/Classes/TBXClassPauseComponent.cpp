/*
 * Shows and hides the choices of a paused lesson by turning the pages of one controller, and
 * passes a tap on a button to the callback stored for it. An empty callback makes the tap do
 * nothing.
 */
#include "Components/Classes/TBXClassPauseComponent.h"

namespace tbx {
namespace {

// The values are the controller's page numbers, so their order matters. Page 0 is set only at
// construction; `hide` goes on to page 2, not back to 0.
enum Page { kUnusedPage, kShownPage, kHidingPage };

}  // namespace

ClassPauseComponent* ClassPauseComponent::create(std::unique_ptr<ClassPauseComponentParams> params) {
    return engine::create<ClassPauseComponent>(std::move(params));
}

void ClassPauseComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<ClassPauseComponentParams>();
    setPage(params.controller, kUnusedPage);

    // `callback` refers to the member itself, so the listener finds whatever a setter stores
    // later. Pass only members, since the listener outlives this call.
    const auto bind = [this](const std::string& path, const std::function<void()>& callback) {
        getChild(path)->addClickListener([&callback](ui::Event&) {
            if (callback) callback();
        });
    };
    bind(params.backToLesson, _backToLesson);
    bind(params.listenAgain, _listenAgain);
    bind(params.backToMenu, _backToMenu);
}

void ClassPauseComponent::show() {
    setTouchable(true);
    setPage(getParams<ClassPauseComponentParams>().controller, kShownPage);
}

void ClassPauseComponent::hide() {
    setTouchable(false);
    setPage(getParams<ClassPauseComponentParams>().controller, kHidingPage);
}

ClassPauseComponent* ClassPauseComponent::setBackToLessonCallback(std::function<void()> callback) {
    _backToLesson = std::move(callback);
    return this;
}

ClassPauseComponent* ClassPauseComponent::setListenAgainCallback(std::function<void()> callback) {
    _listenAgain = std::move(callback);
    return this;
}

ClassPauseComponent* ClassPauseComponent::setBackToMenuCallback(std::function<void()> callback) {
    _backToMenu = std::move(callback);
    return this;
}

}  // namespace tbx
