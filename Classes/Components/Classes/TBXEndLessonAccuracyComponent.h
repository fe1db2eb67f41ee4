#pragma once

#include <functional>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"
#include "ui/Tween.h"

namespace tbx {

struct EndLessonAccuracyComponentParams : BVFairyComponentParams {
    /// The description sets the texts of these two, by the feedback.
    std::string messageLabel = "messageLabel";
    std::string accuracyLabel = "accuracyLabel";
    std::string percentLabel = "percentLabel";
};

/// The score of a lesson, counted out loud.
class EndLessonAccuracyComponent : public BVFairyComponent {
public:
    enum class Feedback { Passed, Failed };

    ~EndLessonAccuracyComponent() override;

    /// What the next count ends at. Shows 0 meanwhile.
    void setPercentValue(int percent);
    void setFeedback(Feedback feedback);
    /// Counts up from 0 when `good` is not 0, else down from 100; then shows the verdict and calls `done`.
    void animate(float good, std::function<void()> done);
    /// Drops a count that is running, and hides the verdict.
    void resetAnimation();

protected:
    void onConstruct() override;

private:
    void showPercent(float percent);
    void stopCounting();

    ui::Object* _percentLabel = nullptr;
    engine::RefPtr<ui::Tween> _tween;
    int _percent = 0;
};

}  // namespace tbx
