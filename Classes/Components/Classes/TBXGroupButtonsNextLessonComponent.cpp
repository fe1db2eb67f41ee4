/*
 * Connects the buttons that follow a lesson to stored callbacks and chooses which of them are on
 * view. Construction binds every button once, whatever the options; later only the controller
 * page, the touch state and the callbacks change. A listener reads its callback at the tap, so the
 * setters may be called at any time and in any order.
 */
#include "Components/Classes/TBXGroupButtonsNextLessonComponent.h"

namespace tbx {

void GroupButtonsNextLessonComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<GroupButtonsNextLessonComponentParams>();
    bind(params.repeatButton, &_repeatLesson);
    bind(params.nextButton, &_nextLesson);
    // Shares the callback of the repeat button, so one setter serves both. The first guide's
    // buttons have callbacks of their own.
    bind(params.tryAgainButton, &_repeatLesson);
    bind(params.listenAgainButton, &_listenAgain);
    bind(params.restartAllButton, &_restartAll);
    bind(params.backToMenuButton, &_backToMenu);
    bind(params.firstGuideTryAgainButton, &_firstGuideTryAgain);
    bind(params.firstGuideNextButton, &_firstGuideNext);
}

// Takes the address of a member, because the callbacks are still empty during construction and a
// copy would stay empty. The button is also remembered for `setButtonsTouchable`.
void GroupButtonsNextLessonComponent::bind(const std::string& name, const Callback* callback) {
    ui::Object* button = getChild(name);
    _buttons.push_back(button);
    button->addClickListener([button, callback](ui::Event&) {
        // A second finger may have been waiting on a button while the first one closed the panel.
        if (*callback && button->isShownOnStage()) (*callback)();
    });
}

void GroupButtonsNextLessonComponent::setOptions(Options options) {
    setPage(getParams<GroupButtonsNextLessonComponentParams>().optionsController, static_cast<int>(options));
}

void GroupButtonsNextLessonComponent::setButtonsTouchable(bool touchable) {
    // Covers the buttons of all pages, so `setOptions` may come before or after this call.
    for (ui::Object* button : _buttons) button->setTouchable(touchable);
    setPage("ready", touchable);
}

// Common to all the setters: it replaces the stored callback, and returns this object for
// chaining. Storing an empty one makes its button do nothing.
GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::set(Callback& member, Callback callback) {
    member = std::move(callback);
    return this;
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setNextLessonCallback(Callback callback) {
    return set(_nextLesson, std::move(callback));
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setRepeatLessonCallback(Callback callback) {
    return set(_repeatLesson, std::move(callback));
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setBackToMenuCallback(Callback callback) {
    return set(_backToMenu, std::move(callback));
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setRestartAllClassCallback(
    Callback callback) {
    return set(_restartAll, std::move(callback));
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setListenAgainCallback(Callback callback) {
    return set(_listenAgain, std::move(callback));
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setFirstGuideTryAgainCallback(
    Callback callback) {
    return set(_firstGuideTryAgain, std::move(callback));
}

GroupButtonsNextLessonComponent* GroupButtonsNextLessonComponent::setFirstGuideNextCallback(
    Callback callback) {
    return set(_firstGuideNext, std::move(callback));
}

}  // namespace tbx
