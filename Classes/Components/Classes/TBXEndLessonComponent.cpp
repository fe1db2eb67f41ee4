/*
 * Presents the result of a lesson and holds back the group of buttons until the score has been
 * counted. `show` reads what `setAnimationParams` stored, sets the texts and the choices, locks
 * the buttons and starts the count, whose end unlocks them. Most callbacks are handed on to the
 * button group, so the setters work only once construction has found it.
 */
#include "Components/Classes/TBXEndLessonComponent.h"

#include "Components/Classes/TBXEndLessonAccuracyComponent.h"
#include "Components/Classes/TBXGroupButtonsNextLessonComponent.h"
#include "brenlib/Misc/BVString.h"
#include "ui/Loader.h"

namespace tbx {
namespace {

using Feedback = EndLessonAccuracyComponent::Feedback;
using Options = GroupButtonsNextLessonComponent::Options;

Options optionsAfter(const EndLessonComponent::AnimationParameters& lesson) {
    if (!lesson.failed) return Options::Passed;
    // The first guide differs only after a failure; when passed, it gets the same choices as other
    // lessons.
    return lesson.firstGuide ? Options::FailedInFirstGuide : Options::Failed;
}

}  // namespace

void EndLessonComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<EndLessonComponentParams>();
    _buttons = getChild<GroupButtonsNextLessonComponent>(params.buttonGroup);
    // The loader must already hold its content at this point, because `show` and `hide` work
    // directly on the component found here.
    _accuracy = dynamic_cast<EndLessonAccuracyComponent*>(
        getChild<ui::Loader>(params.accuracyLoader)->getComponent());
    _passedText = getChild("n26");
    _failedText = getChild("n19");
    // The texts are kept because `updateLessonNumber` overwrites them: once filled in, a label has
    // no placeholder left for the next lesson.
    _passedTemplate = _passedText->getText();
    _failedTemplate = _failedText->getText();
    // This button is not part of the group, so it also answers while the score is still being
    // counted.
    getChild(params.backToMenuButton)->addClickListener([this](ui::Event&) {
        if (_backToMenu) _backToMenu();
    });
}

void EndLessonComponent::show() {
    const auto& params = getParams<EndLessonComponentParams>();
    setVisible(true);
    updateLessonNumber(_animation.lessonNumber, _animation.lessonCount, _animation.failed);
    setPage(params.firstGuideController, _animation.firstGuide);
    _buttons->setOptions(optionsAfter(_animation));
    // Has to come before `animate`, whose callback unlocks the buttons again.
    _buttons->setButtonsTouchable(false);

    _accuracy->setFeedback(_animation.failed ? Feedback::Failed : Feedback::Passed);
    // The fraction is cut off, so 79.9 counts to 79.
    _accuracy->setPercentValue(static_cast<int>(_animation.accuracy));
    _accuracy->animate(_animation.failed ? 0.0f : 1.0f, [this] { _buttons->setButtonsTouchable(true); });
    setPage(params.showInfoController, 1);
}

void EndLessonComponent::hide() {
    setVisible(false);
    setPage(getParams<EndLessonComponentParams>().showInfoController, 0);
    // Ends a count that is still running, and returns the verdict to its first page so that the
    // next `show` can play it again.
    _accuracy->resetAnimation();
}

void EndLessonComponent::updateLessonNumber(int number, int count, bool failed) {
    setPage("feedback", failed);
    // Lesson 3 of 12 gives "3/12", which goes into the text for the outcome; the other text keeps
    // its old content.
    const std::string position = std::to_string(number) + "/" + std::to_string(count);
    ui::Object* text = failed ? _failedText : _passedText;
    text->setText(
        BVString::captureStringArguments(failed ? _failedTemplate : _passedTemplate, position.c_str()));
}

EndLessonComponent* EndLessonComponent::setNextLessonCallback(Callback callback) {
    // Two buttons in the group keep separate callbacks, so each gets its own copy.
    _buttons->setNextLessonCallback(callback)->setFirstGuideNextCallback(callback);
    return this;
}

EndLessonComponent* EndLessonComponent::setRepeatLessonCallback(Callback callback) {
    _buttons->setRepeatLessonCallback(callback)->setFirstGuideTryAgainCallback(callback);
    return this;
}

EndLessonComponent* EndLessonComponent::setBackToMenuCallback(Callback callback) {
    // Copied first, because the next line moves the callback away. The panel and the group each
    // have a button for this.
    _backToMenu = callback;
    _buttons->setBackToMenuCallback(std::move(callback));
    return this;
}

EndLessonComponent* EndLessonComponent::setRestartAllClassCallback(Callback callback) {
    _buttons->setRestartAllClassCallback(std::move(callback));
    return this;
}

EndLessonComponent* EndLessonComponent::setListenAgainCallback(Callback callback) {
    _buttons->setListenAgainCallback(std::move(callback));
    return this;
}

}  // namespace tbx
