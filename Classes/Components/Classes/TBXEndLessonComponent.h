#pragma once

#include <functional>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

class EndLessonAccuracyComponent;
class GroupButtonsNextLessonComponent;

struct EndLessonComponentParams : BVFairyComponentParams {
    std::string showInfoController = "showInfo";
    std::string firstGuideController = "firstGuide";
    std::string accuracyLoader = "n24";
    std::string buttonGroup = "n25";
    std::string backToMenuButton = "n17";
};

/// The panel after a lesson: counts to the score, and only then lets the user choose what comes next.
/// A callback that is not set does nothing.
class EndLessonComponent : public BVFairyComponent {
public:
    using Callback = std::function<void()>;

    struct AnimationParameters {
        int lessonNumber = 0;  ///< From 1.
        int lessonCount = 0;
        float accuracy = 0;  ///< In percent.
        bool failed = false;
        bool firstGuide = false;
    };

    /// For the next `show`.
    void setAnimationParams(const AnimationParameters& parameters) { _animation = parameters; }
    void show();
    void hide();
    void updateLessonNumber(int number, int count, bool failed);

    /// These two also answer the first guide's own buttons.
    EndLessonComponent* setNextLessonCallback(Callback callback);
    EndLessonComponent* setRepeatLessonCallback(Callback callback);
    EndLessonComponent* setBackToMenuCallback(Callback callback);
    EndLessonComponent* setRestartAllClassCallback(Callback callback);
    EndLessonComponent* setListenAgainCallback(Callback callback);

protected:
    void onConstruct() override;

private:
    GroupButtonsNextLessonComponent* _buttons = nullptr;
    EndLessonAccuracyComponent* _accuracy = nullptr;
    Callback _backToMenu;
    AnimationParameters _animation;
    ui::Object* _passedText = nullptr;
    ui::Object* _failedText = nullptr;
    std::string _passedTemplate;
    std::string _failedTemplate;
};

}  // namespace tbx
