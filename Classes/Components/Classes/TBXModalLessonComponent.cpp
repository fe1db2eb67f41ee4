/*
 * Shows a message over the lesson and runs a callback according to the answer. Selecting a page of
 * the controller starts the show or the hide animation. The end of the hide animation calls
 * onHidden, which turns the modal off and runs what hideModal stored.
 */
#include "Components/Classes/TBXModalLessonComponent.h"

namespace tbx {
namespace {

/// The package plays its two animations as these are selected.
constexpr int kShownPage = 1;
constexpr int kHidingPage = 2;

}  // namespace

ModalLessonComponent* ModalLessonComponent::create(std::unique_ptr<ModalLessonComponentParams> params) {
    return engine::create<ModalLessonComponent>(std::move(params));
}

void ModalLessonComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<ModalLessonComponentParams>();
    _content = getChild<ui::Component>(params.content);
    getTransition(params.hideAnimation)->setHook("end", [this] { onHidden(); });

    addClickListener([this](ui::Event&) {
        // Emptied before the hiding starts, so a second tap during the animation finds no
        // callback.
        if (_onClick) hideModal(std::exchange(_onClick, nullptr));
    });
    _content->getChild(params.confirmButton)->addClickListener([this](ui::Event&) {
        if (_onConfirm) _onConfirm();
    });
    _content->getChild(params.cancelButton)->addClickListener([this](ui::Event&) {
        if (_onCancel) hideModal(_onCancel);
    });
}

void ModalLessonComponent::showModal(ModalText text, Callback dismissed) {
    const auto& params = getParams<ModalLessonComponentParams>();
    setVisible(true);
    setTouchable(true);
    _content->setPage(params.textController, static_cast<int>(text));
    setPage(params.controller, kShownPage);
    _onClick = std::move(dismissed);
}

void ModalLessonComponent::askConfirmation(ModalText text, Callback confirm, Callback cancel) {
    _onConfirm = std::move(confirm);
    _onCancel = std::move(cancel);
    // The null callback keeps a tap beside the buttons from dismissing the question.
    showModal(text, nullptr);
}

void ModalLessonComponent::hideModal(Callback hidden) {
    // A call made while the modal is already hiding replaces the callback that was waiting.
    _onHidden = std::move(hidden);
    setPage(getParams<ModalLessonComponentParams>().controller, kHidingPage);
}

void ModalLessonComponent::onHidden() {
    setVisible(false);
    setTouchable(false);
    // Taken out first, so that the callback can itself call hideModal without its new callback
    // being cleared afterwards.
    if (const Callback hidden = std::exchange(_onHidden, nullptr)) hidden();
}

}  // namespace tbx
