/*
 * Declares the buttons offered after a lesson, their names in the layout and the callbacks behind
 * them. The owner picks a set with `setOptions` and decides with `setButtonsTouchable` when it can
 * be used.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

// Every button named here must exist in the layout, including those that the chosen options do not
// show, because construction binds them all.
struct GroupButtonsNextLessonComponentParams : BVFairyComponentParams {
    std::string optionsController = "groupButtons";
    std::string repeatButton = "n1";
    std::string nextButton = "n2";
    std::string tryAgainButton = "n8";
    std::string listenAgainButton = "n5";
    std::string restartAllButton = "n6";
    std::string backToMenuButton = "n7";
    std::string firstGuideTryAgainButton = "n9";
    std::string firstGuideNextButton = "n10";
};

/// The choices after a lesson, two at a time. A callback that is not set does nothing.
class GroupButtonsNextLessonComponent : public BVFairyComponent {
public:
    using Callback = std::function<void()>;

    // The values are page numbers of `optionsController` and are passed on as they stand. Keep
    // them in step with the layout; they are not consecutive.
    enum class Options { Passed = 0, Failed = 1, FailedInFirstGuide = 3 };

    void setOptions(Options options);
    /// Buttons that cannot be pressed are dimmed.
    void setButtonsTouchable(bool touchable);

    GroupButtonsNextLessonComponent* setNextLessonCallback(Callback callback);
    GroupButtonsNextLessonComponent* setRepeatLessonCallback(Callback callback);
    GroupButtonsNextLessonComponent* setBackToMenuCallback(Callback callback);
    GroupButtonsNextLessonComponent* setRestartAllClassCallback(Callback callback);
    GroupButtonsNextLessonComponent* setListenAgainCallback(Callback callback);
    GroupButtonsNextLessonComponent* setFirstGuideTryAgainCallback(Callback callback);
    GroupButtonsNextLessonComponent* setFirstGuideNextCallback(Callback callback);

protected:
    void onConstruct() override;

private:
    // `callback` must point to a member, since the listener keeps the pointer for later taps.
    void bind(const std::string& name, const Callback* callback);
    GroupButtonsNextLessonComponent* set(Callback& member, Callback callback);

    Callback _nextLesson;
    Callback _repeatLesson;
    Callback _listenAgain;
    Callback _backToMenu;
    Callback _restartAll;
    Callback _firstGuideTryAgain;
    Callback _firstGuideNext;
    // Filled by `bind` during construction, one entry for each button.
    std::vector<ui::Object*> _buttons;
};

}  // namespace tbx
